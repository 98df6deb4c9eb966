#pragma once

#include "dsp/buffers/BufferView.h"

namespace qv::dsp
{

/** A block processor: takes one block view and returns the processed block.
    Instances are not synchronised; use one from a single thread at a time. */
class IProcessor
{
public:
    virtual ~IProcessor() = default;

    /** Processes one block; the returned view points into this processor's buffers and is valid
        until the next call to process or the processor's destruction. */
    virtual BufferView process(const BufferView& input) = 0;
};

} // namespace qv::dsp
