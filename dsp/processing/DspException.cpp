/*
 * Hands the message to std::runtime_error, which returns it from what().
 */
#include "dsp/processing/DspException.h"

namespace qv::dsp
{

DspException::DspException(const std::string& message) : std::runtime_error(message) {}

} // namespace qv::dsp
