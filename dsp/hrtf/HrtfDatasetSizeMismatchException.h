#pragma once

#include "dsp/processing/DspException.h"

#include <cstddef>

namespace qv::dsp
{

/** Thrown when a compiled-in HRIR dataset does not have the byte count its layout requires. */
class HrtfDatasetSizeMismatchException : public DspException
{
public:
    /** Builds the message from the expected and the actual byte counts. */
    HrtfDatasetSizeMismatchException(std::size_t expectedBytes, std::size_t actualBytes);
};

} // namespace qv::dsp
