/*
 * Keeps an IEqualizer in step with three decibel values. A notification does not say which band
 * moved, so its argument is ignored and the bands are read again through get(), which must already
 * return the new value by then.
 */
#include "logic/GestureEqualizerSynchronizer.h"

#include <cmath>

namespace qv::orvela::core
{
namespace
{

float decibelsToFactor(float decibels)
{
    // Amplitude, hence the 20: 0 dB gives 1, 20 dB gives 10.
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace

GestureEqualizerSynchronizer::GestureEqualizerSynchronizer(IValue<float>& low, IValue<float>& mid,
                                                           IValue<float>& high, IEqualizer& equalizer)
    : low(low), mid(mid), high(high), equalizer(equalizer)
{
    low.addListener(this);
    mid.addListener(this);
    high.addListener(this);
    pushBands();
}

GestureEqualizerSynchronizer::~GestureEqualizerSynchronizer()
{
    low.removeListener(this);
    mid.removeListener(this);
    high.removeListener(this);
}

void GestureEqualizerSynchronizer::valueChanged(float)
{
    pushBands();
}

void GestureEqualizerSynchronizer::pushBands()
{
    (void) equalizer.setLowGain(decibelsToFactor(low.get()));
    (void) equalizer.setMidGain(decibelsToFactor(mid.get()));
    (void) equalizer.setHighGain(decibelsToFactor(high.get()));
}

} // namespace qv::orvela::core
