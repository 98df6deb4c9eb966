/*
 * Adds the stop fade, the reverb onset and the response length into one tail length, which the
 * constructor and each value callback recompute from the four room values and publish through an
 * atomic.
 */
#include "audio/reverb/RoomTailLength.h"

#include "audio/engine/AudioEngine.h"
#include "dsp/factory/Factory.h"
#include "dsp/reverb/ReverbTailIRGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv::orvela
{

namespace
{
// A stopped player fades out over 5 ms before its sound ends.
constexpr double stopFadeSeconds = 0.005;
} // namespace

RoomTailLength::RoomTailLength(core::IValue<float>& widthValue, core::IValue<float>& heightValue,
                               core::IValue<float>& depthValue, core::IValue<float>& rt60Value,
                               std::function<void()> changed)
    : width(widthValue),
      height(heightValue),
      depth(depthValue),
      rt60(rt60Value),
      onChange(std::move(changed))
{
    // Stored before the listeners are added, so the first callback has a real length to compare
    // with.
    seconds.store(compute());
    for (auto* value : {&width, &height, &depth, &rt60})
        value->addListener(this);
}

RoomTailLength::~RoomTailLength()
{
    for (auto* value : {&width, &height, &depth, &rt60})
        value->removeListener(this);
}

void RoomTailLength::valueChanged(float)
{
    const double length = compute();
    // The exchange publishes the new length and returns the old one, so getSeconds() is already up
    // to date inside onChange, and a room change that leaves the length equal triggers no call.
    if (seconds.exchange(length) != length && onChange)
        onChange();
}

double RoomTailLength::compute() const
{
    return secondsFor(width.get(), height.get(), depth.get(), rt60.get());
}

double RoomTailLength::secondsFor(float widthMetres, float heightMetres, float depthMetres, float rt60Seconds)
{
    // The same estimate that sets the live reverb's pre-delay.
    const auto onset = dsp::getDspFactory().createReverbTailOnsetEstimator();
    onset->setWidth(widthMetres);
    onset->setHeight(heightMetres);
    onset->setDepth(depthMetres);
    const double onsetSeconds = onset->estimateOnsetSamples() / audio::AudioEngine::engineRate;
    // The generator makes no responses for an RT60 that is not a positive number.
    const float decay = std::isfinite(rt60Seconds) ? std::max(rt60Seconds, 0.0f) : 0.0f;
    const double responseSeconds = decay * dsp::ReverbTailIRGenerator::lengthPerRt60;
    // Without a response the onset is dropped too: an RT60 of 0, -1 or infinity gives 0.005 s for
    // any room size.
    return stopFadeSeconds + (responseSeconds > 0.0 ? onsetSeconds + responseSeconds : 0.0);
}

} // namespace qv::orvela
