#pragma once

#include <stdexcept>
#include <string>

namespace qv::dsp
{

/** Base of the failures that the DSP library reports itself (bad sizes, shapes and rates). */
class DspException : public std::runtime_error
{
public:
    /** Builds the exception with the given message text. */
    explicit DspException(const std::string& message);
};

} // namespace qv::dsp
