#include "dsp/reverb/ReverbTailOnsetEstimator.h"

#include "dsp/reflections/ShoeboxRoom.h"

namespace qv::dsp
{

void ReverbTailOnsetEstimator::setWidth(float widthMetres)
{
    width = ShoeboxRoom::clampSize(widthMetres);
}

void ReverbTailOnsetEstimator::setDepth(float depthMetres)
{
    depth = ShoeboxRoom::clampSize(depthMetres);
}

void ReverbTailOnsetEstimator::setHeight(float heightMetres)
{
    height = ShoeboxRoom::clampSize(heightMetres);
}

float ReverbTailOnsetEstimator::estimateOnsetSamples()
{
    // The tail's onset is a property of the room, so it is counted at the library's fixed rate.
    return ShoeboxRoom{width, depth, height}.onsetSeconds() * 48000.0f;
}

} // namespace qv::dsp
