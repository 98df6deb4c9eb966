#include "dsp/sources/BinauralSourceControl.h"

#include "dsp/filters/WindowedSincDelayLine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace qv::dsp
{
namespace
{
constexpr float pi = 3.1415927f;
constexpr auto speedOfSoundMetresPerSecond = static_cast<float>(kSpeedOfSoundMetresPerSecond);
constexpr float maximumItdSamples = BinauralSourceControl::maximumItdSamples;
constexpr float closestDistanceMetres = 0.3f; // the distance law and the near-field lift stop here

// Local, so that nextBlock gets it inlined: the library is position-independent code, where the
// compiler may not inline a function another library could replace.
float earLift(float distanceMetres, float lateral) noexcept
{
    const float d = std::max(distanceMetres, closestDistanceMetres);
    const float l = std::clamp(lateral, -1.0f, 1.0f);
    // Law of cosines with the ear 0.0875 m (half the head's width) from the centre:
    // 0.0076562497 is 0.0875 squared and 0.175 twice 0.0875.
    const float toEar = std::sqrt(d * d + 0.0076562497f - 0.175f * d * l);
    return toEar < 1e-6f ? 1.0f : d / toEar;
}
} // namespace

BinauralSourceControl::BinauralSourceControl(std::size_t blockSize_) noexcept
    : blockSize(blockSize_),
      maximumDelayStepSamples(static_cast<float>(blockSize_))
{
}

BinauralSourceControl::BlockSettings BinauralSourceControl::nextBlock(IHrtfDatabase& hrtf)
{
    const HrirPair hrirs = hrtf.lookup(azimuthDegrees, elevationDegrees);
    assert(hrirs.length == blockSize && "the database's responses must be one block long");
    slewDelay();

    BlockSettings block;
    block.earGain = earGain;
    block.cutoffHz = cutoffHz;
    block.left.hrir = hrirs.left;
    block.right.hrir = hrirs.right;
    // A positive difference means the left ear hears the source first, so the right ear waits.
    // The lines read no shorter than their minimum and no longer than their maximum: a travel
    // delay beyond either counts as it for both ears alike, so the difference between them holds.
    const float itd = std::clamp(hrirs.itdSamples, -maximumItdSamples, maximumItdSamples);
    const float travel =
        std::clamp(currentDelaySamples, WindowedSincDelayLine::minimumDelaySamples, maximumTravelDelaySamples);
    block.left.delaySamples = travel + std::max(-itd, 0.0f);
    block.right.delaySamples = travel + std::max(itd, 0.0f);
    // lateral is +1 for a source on the right (azimuth 90), where the right ear is the near one.
    const float degreesToRadians = pi / 180.0f;
    const float lateral = std::cos(elevationDegrees * degreesToRadians) * std::sin(azimuthDegrees * degreesToRadians);
    block.left.nearFieldGain = earLift(distanceMetres, -lateral);
    block.right.nearFieldGain = earLift(distanceMetres, lateral);
    return block;
}

void BinauralSourceControl::slewDelay() noexcept
{
    if (!initialised)
    {
        currentDelaySamples = targetDelaySamples;
        initialised = true;
        return;
    }
    currentDelaySamples +=
        std::clamp(targetDelaySamples - currentDelaySamples, -maximumDelayStepSamples, maximumDelayStepSamples);
}

void BinauralSourceControl::setGain(float value) noexcept
{
    gain = value;
    updateEarGain();
}

void BinauralSourceControl::setDistance(float value) noexcept
{
    distanceMetres = value;
    updateEarGain();
    updateCutoff();
}

void BinauralSourceControl::setCutoffLimit(float value) noexcept
{
    cutoffLimitHz = value;
    updateCutoff();
}

void BinauralSourceControl::setDoppler(float amount) noexcept
{
    const float metresPerSecond = 2.0f * std::pow(171.5f, std::clamp(amount, 0.0f, 1.0f));
    maximumDelayStepSamples = metresPerSecond / speedOfSoundMetresPerSecond * static_cast<float>(blockSize);
}

float BinauralSourceControl::nearFieldGain(float distanceMetres_, float lateral) noexcept
{
    return earLift(distanceMetres_, lateral);
}

void BinauralSourceControl::updateEarGain() noexcept
{
    earGain = gain / std::max(distanceMetres, closestDistanceMetres);
}

void BinauralSourceControl::updateCutoff() noexcept
{
    // Air absorbs the highs more the farther the sound travels.
    float fc = std::clamp(20000.0f * std::exp(-0.05f * std::max(distanceMetres, 0.0f)), 1000.0f, 24000.0f);
    if (cutoffLimitHz > 0.0f)
        fc = std::min(fc, cutoffLimitHz);
    cutoffHz = fc;
}

} // namespace qv::dsp
