#pragma once

#include "dsp/processing/IProcessor.h"

namespace qv::dsp
{

/** Adds the overlapping tails of consecutive block results (each longer than a block) into one
    continuous output stream, one block per call. */
class IOverlapAndAddProcessor : public IProcessor
{
};

} // namespace qv::dsp
