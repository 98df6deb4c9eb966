/*
 * Turns one input block into a left and a right ear signal by running it through two ear
 * processors that differ in response, delay and near-field gain. Direction and travel delay are
 * only stored by their setters and take effect in the next process(), while gain, distance and
 * cutoff limit reach both ears at once. The response length read at construction fixes the block
 * size for the object's whole life, and the Doppler step is counted in samples per such block.
 */
#include "dsp/BinauralVirtualSourceProcessor.h"

#include "dsp/IFactory.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace qv::dsp
{
namespace
{
constexpr float pi = 3.1415927f;
constexpr float speedOfSoundMetresPerSecond = 343.0f;
constexpr float maximumItdSamples = 64.0f;
constexpr float closestDistanceMetres = 0.3f; // the distance law and the near-field lift stop here

std::size_t responseLength(IHrtfDatabase& hrtf)
{
    return hrtf.lookup(0.0f, 0.0f).length;
}
} // namespace

// The starting delay step of one whole block per block is what setDoppler(1) gives. hrirLength
// must stay declared before the step and the ears, since their initialisers read it.
BinauralVirtualSourceProcessor::BinauralVirtualSourceProcessor(IHrtfDatabase& hrtf_, IFactory& factory)
    : hrtf(hrtf_),
      hrirLength(responseLength(hrtf_)),
      maximumDelayStepSamples(static_cast<float>(hrirLength)),
      leftEar(factory.createVirtualSourceProcessor(hrirLength)),
      rightEar(factory.createVirtualSourceProcessor(hrirLength))
{
}

BufferView BinauralVirtualSourceProcessor::process(const BufferView& input)
{
    const HrirPair hrirs = hrtf.lookup(azimuthDegrees, elevationDegrees);
    assert(hrirs.length == hrirLength && "the database changed its response length");
    leftEar->setHrir(hrirs.left);
    rightEar->setHrir(hrirs.right);
    slewDelay();

    // A positive difference means the left ear hears the source first, so the right ear waits.
    const float itd = std::clamp(hrirs.itdSamples, -maximumItdSamples, maximumItdSamples);
    // The interaural difference is only ever added to the later ear. With a travel delay of 100
    // samples, a difference of 20 gives left 100 and right 120, and -20 gives left 120 and right
    // 100.
    leftEar->setDelay(currentDelaySamples + std::max(-itd, 0.0f));
    rightEar->setDelay(currentDelaySamples + std::max(itd, 0.0f));

    // lateral is +1 for a source on the right (azimuth 90), where the right ear is the near one.
    const float degreesToRadians = pi / 180.0f;
    const float lateral = std::cos(elevationDegrees * degreesToRadians) * std::sin(azimuthDegrees * degreesToRadians);
    leftEar->setNearFieldGain(nearFieldGain(distanceMetres, -lateral));
    rightEar->setNearFieldGain(nearFieldGain(distanceMetres, lateral));

    BufferView output;
    output.channels[0] = leftEar->process(input).channels[0];
    output.channels[1] = rightEar->process(input).channels[0];
    output.numChannels = 2;
    output.numFrames = hrirLength;
    return output;
}

void BinauralVirtualSourceProcessor::slewDelay()
{
    // The first block jumps straight to the target; slewing up from zero would be heard as a pitch
    // sweep.
    if (!initialised)
    {
        currentDelaySamples = targetDelaySamples;
        initialised = true;
        return;
    }
    // With a step of 256 samples, a target 1000 samples away is reached in four blocks: three of
    // 256 and a last one of 232.
    currentDelaySamples += std::clamp(targetDelaySamples - currentDelaySamples, -maximumDelayStepSamples,
                                      maximumDelayStepSamples);
}

void BinauralVirtualSourceProcessor::setAzimuth(float azimuthDegrees_)
{
    azimuthDegrees = azimuthDegrees_;
}

void BinauralVirtualSourceProcessor::setElevation(float elevationDegrees_)
{
    elevationDegrees = elevationDegrees_;
}

void BinauralVirtualSourceProcessor::setGain(float gain_)
{
    gain = gain_;
    updateEarGains();
}

void BinauralVirtualSourceProcessor::setDistance(float distanceMetres_)
{
    distanceMetres = distanceMetres_;
    updateEarGains();
    updateCutoff();
}

void BinauralVirtualSourceProcessor::setDelay(float delaySamples)
{
    targetDelaySamples = delaySamples;
}

void BinauralVirtualSourceProcessor::setCutoffLimit(float cutoffHz_)
{
    cutoffLimitHz = cutoffHz_;
    updateCutoff();
}

void BinauralVirtualSourceProcessor::setDoppler(float amount)
{
    // The amount maps exponentially to the fastest apparent speed: 0 gives 2 m/s, 0.5 about 26 m/s
    // and 1 gives 343 m/s. At 2 m/s and 256 frames the delay moves by about 1.5 samples per block.
    const float metresPerSecond = 2.0f * std::pow(171.5f, std::clamp(amount, 0.0f, 1.0f));
    maximumDelayStepSamples = metresPerSecond / speedOfSoundMetresPerSecond * static_cast<float>(hrirLength);
}

float BinauralVirtualSourceProcessor::nearFieldGain(float distanceMetres_, float lateral) noexcept
{
    // At 0.3 m the near ear (lateral 1) is 0.2125 m away and gets about 1.41, the far ear (lateral
    // -1) is 0.3875 m away and gets about 0.77.
    const float d = std::max(distanceMetres_, closestDistanceMetres);
    const float l = std::clamp(lateral, -1.0f, 1.0f);
    // Law of cosines with the ear 0.0875 m (half the head's width) from the centre:
    // 0.0076562497 is 0.0875 squared and 0.175 twice 0.0875.
    const float toEar = std::sqrt(d * d + 0.0076562497f - 0.175f * d * l);
    return toEar < 1e-6f ? 1.0f : d / toEar;
}

void BinauralVirtualSourceProcessor::updateEarGains()
{
    // A gain of 1 becomes 0.5 at 2 m. Below 0.3 m it stays at about 3.33, so a distance of zero
    // cannot divide by zero.
    const float earGain = gain / std::max(distanceMetres, closestDistanceMetres);
    leftEar->setGain(earGain);
    rightEar->setGain(earGain);
}

void BinauralVirtualSourceProcessor::updateCutoff()
{
    // Air absorbs the highs more the farther the sound travels.
    float fc = std::clamp(20000.0f * std::exp(-0.05f * std::max(distanceMetres, 0.0f)), 1000.0f, 24000.0f);
    // Zero or less means no limit. The limit comes after the clamp, so it can take the cutoff
    // below 1000 Hz.
    if (cutoffLimitHz > 0.0f)
        fc = std::min(fc, cutoffLimitHz);
    cutoffHz = fc;
    leftEar->setLowPassCutoff(fc);
    rightEar->setLowPassCutoff(fc);
}

} // namespace qv::dsp
