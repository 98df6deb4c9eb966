#pragma once

#include "dsp/processing/IProcessor.h"

namespace qv::dsp
{

/** The low shelf that lifts the bass of a source close to the head. */
class INearFieldFilterProcessor : public IProcessor
{
public:
    /** Sets the shelf's linear gain; 0 or a negative gain means 1 (no change). */
    virtual void setGain(float gain) = 0;
};

} // namespace qv::dsp
