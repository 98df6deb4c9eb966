#pragma once

#include "dsp/processing/IProcessor.h"

namespace qv::dsp
{

/** Splits a signal into octave-spaced bands, one output channel per band, band 0 lowest. */
class IFilterBankProcessor : public IProcessor
{
};

} // namespace qv::dsp
