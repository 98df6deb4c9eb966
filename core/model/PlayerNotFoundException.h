#pragma once

#include <stdexcept>
#include <string>

namespace qv::orvela::core
{

/** A gesture was looked up for its sample player while no player is bound to it.
    what() returns the message it was built with, unchanged. */
class PlayerNotFoundException : public std::runtime_error
{
public:
    /** Builds the exception with the message that what() returns. */
    explicit PlayerNotFoundException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace qv::orvela::core
