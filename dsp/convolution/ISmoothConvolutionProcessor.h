#pragma once

#include "dsp/processing/IProcessor.h"

namespace qv::dsp
{

/** Convolves one block with an impulse response that glides from an old to a new response
    across the block, so a moving source changes its response without a click. */
class ISmoothConvolutionProcessor : public IProcessor
{
};

} // namespace qv::dsp
