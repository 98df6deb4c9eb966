#pragma once

#include <stdexcept>
#include <string>

namespace qv::orvela::core
{

/** A sample rate that resampling cannot work with (zero, negative or not a number).
    what() returns the message it was built with, unchanged. */
class InvalidSampleRateException : public std::invalid_argument
{
public:
    /** Builds the exception with the message that what() returns. */
    explicit InvalidSampleRateException(const std::string& message) : std::invalid_argument(message) {}
};

} // namespace qv::orvela::core
