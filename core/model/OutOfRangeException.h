#pragma once

#include <stdexcept>
#include <string>

namespace qv::orvela::core
{

/** A position or index lay outside what the object holds (a clip's channel, a gesture
    index, a resampler's block limits).
    what() returns the message it was built with, unchanged. */
class OutOfRangeException : public std::out_of_range
{
public:
    /** Builds the exception with the message that what() returns. */
    explicit OutOfRangeException(const std::string& message) : std::out_of_range(message) {}
};

} // namespace qv::orvela::core
