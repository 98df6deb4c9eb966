/*
 * Turns three decibel values into linear factors and sends them through a retrying list of writes,
 * so construction, a change and a later retry all run the same three lambdas.
 */
#include "logic/synchronizers/GestureEqualizerSynchronizer.h"

#include "core/units/Decibels.h"

namespace qv::orvela::core
{
namespace
{

float decibelsToFactor(float decibels)
{
    // For example, 0 dB becomes a factor of 1, which leaves the band unchanged.
    return static_cast<float>(dbToGain(static_cast<double>(decibels)));
}

} // namespace

GestureEqualizerSynchronizer::GestureEqualizerSynchronizer(IValue<float>& low, IValue<float>& mid, IValue<float>& high,
                                                           IEqualizer& equalizer, IClock& retryClock)
    : low(low),
      mid(mid),
      high(high),
      equalizer(equalizer),
      retry(retryClock, {[this] { return this->equalizer.setLowGain(decibelsToFactor(this->low.get())); },
                         [this] { return this->equalizer.setMidGain(decibelsToFactor(this->mid.get())); },
                         [this] { return this->equalizer.setHighGain(decibelsToFactor(this->high.get())); }})
{
    low.addListener(this);
    mid.addListener(this);
    high.addListener(this);
    retry.postAll();
}

GestureEqualizerSynchronizer::~GestureEqualizerSynchronizer()
{
    low.removeListener(this);
    mid.removeListener(this);
    high.removeListener(this);
}

void GestureEqualizerSynchronizer::valueChanged(float)
{
    // The argument is ignored because it does not tell which band changed; the writes read all
    // three from the model.
    retry.postAll();
}

} // namespace qv::orvela::core
