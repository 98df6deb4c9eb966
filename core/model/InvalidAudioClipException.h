#pragma once

#include <stdexcept>
#include <string>

namespace qv::orvela::core
{

/** An AudioClip was asked for with channels or a rate that break its invariants; no clip
    is created.
    what() returns the message it was built with, unchanged. */
class InvalidAudioClipException : public std::invalid_argument
{
public:
    /** Builds the exception with the message that what() returns. */
    explicit InvalidAudioClipException(const std::string& message) : std::invalid_argument(message) {}
};

} // namespace qv::orvela::core
