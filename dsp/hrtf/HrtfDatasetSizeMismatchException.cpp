/*
 * Formats two byte counts into the message text handed to DspException.
 */
#include "dsp/hrtf/HrtfDatasetSizeMismatchException.h"

#include <string>

namespace qv::dsp
{

// Both counts share one type, so swapped arguments would compile and misreport.
HrtfDatasetSizeMismatchException::HrtfDatasetSizeMismatchException(std::size_t expectedBytes, std::size_t actualBytes)
    : DspException("HRTF dataset size mismatch: expected " + std::to_string(expectedBytes) + " bytes, got " +
                   std::to_string(actualBytes) + " bytes.")
{
}

} // namespace qv::dsp
