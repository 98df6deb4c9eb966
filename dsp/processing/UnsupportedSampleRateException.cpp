/*
 * Formats the rejected rate into the message text before the base exception is built.
 */
#include "dsp/processing/UnsupportedSampleRateException.h"

#include <cstdio>
#include <string>

namespace qv::dsp
{
namespace
{
std::string describeRate(double sampleRate)
{
    // The largest double needs 309 digits before the point, so 512 characters hold any value.
    char text[512];
    std::snprintf(text, sizeof(text), "%f", sampleRate);
    return "Unsupported sample rate: " + std::string(text) + ". Supported rate: 48000.";
}
} // namespace

UnsupportedSampleRateException::UnsupportedSampleRateException(double sampleRate)
    : DspException(describeRate(sampleRate))
{
}

} // namespace qv::dsp
