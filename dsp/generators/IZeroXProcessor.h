#pragma once

#include "dsp/processing/IProcessor.h"

#include <cstddef>

namespace qv::dsp
{

/** Detects zero crossings of the input: at a reported crossing it outputs the absolute peak of
    the half-wave that just ended, elsewhere 0, and -1 whenever no crossing was reported for the
    timeout's number of samples. */
class IZeroXProcessor : public IProcessor
{
public:
    /** Reports only every (count + 1)-th crossing; also restarts the skips remaining. */
    virtual void setSkipCount(std::size_t count) = 0;
    /** Ignores crossings that come fewer than this many samples after the previous one. */
    virtual void setMinimumInterval(std::size_t samples) = 0;
};

} // namespace qv::dsp
