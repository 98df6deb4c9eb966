/*
 * Estimates the reverb tail's starting amplitude from room size and wall absorption, computed
 * afresh on each call from the values last set.
 */
#include "dsp/reverb/ReverbTailStartLevelEstimator.h"

#include "dsp/reflections/ShoeboxRoom.h"

#include <algorithm>
#include <cmath>

namespace qv::dsp
{

void ReverbTailStartLevelEstimator::setWidth(float widthMetres)
{
    width = ShoeboxRoom::clampSize(widthMetres);
}

void ReverbTailStartLevelEstimator::setDepth(float depthMetres)
{
    depth = ShoeboxRoom::clampSize(depthMetres);
}

void ReverbTailStartLevelEstimator::setHeight(float heightMetres)
{
    height = ShoeboxRoom::clampSize(heightMetres);
}

void ReverbTailStartLevelEstimator::setAbsorption(float absorption_)
{
    // NaN fails both comparisons of clamp's contract, so it is mapped explicitly.
    absorption = std::isnan(absorption_) ? 0.0f : std::clamp(absorption_, 0.0f, 1.0f);
}

float ReverbTailStartLevelEstimator::estimateStartLevel()
{
    const ShoeboxRoom room{width, depth, height};
    // Onset time over mean time between wall hits gives the reflection count, rarely whole. With
    // absorption 0.2 and 4 reflections, 0.8^4 = 0.41 of the energy remains; the square root makes
    // it amplitude 0.64.
    const float reflections = room.onsetSeconds() / room.meanFreeTimeSeconds();
    constexpr float minus36Decibels = 0.015848933f;
    return std::sqrt(std::pow(1.0f - absorption, reflections)) * minus36Decibels;
}

} // namespace qv::dsp
