#pragma once

#include "dsp/processing/IProcessor.h"

#include <cstddef>

namespace qv::dsp
{

/** Holds the level of each non-zero input sample for the interval that led up to it, with a
    floor below which a level counts as 0 and a saturation that pushes high levels toward 1. */
class IHoldProcessor : public IProcessor
{
public:
    /** Levels below this (and levels of 0 or less) are held as 0. */
    virtual void setMinimumLevel(float level) = 0;
    /** Levels at or above this are pushed toward 1 by the saturation amount. */
    virtual void setSaturationLevel(float level) = 0;
    /** How far a saturated level moves toward 1: 0 not at all, 1 all the way. */
    virtual void setSaturationAmount(float amount) = 0;
};

} // namespace qv::dsp
