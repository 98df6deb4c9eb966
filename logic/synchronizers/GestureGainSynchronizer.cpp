#include "logic/synchronizers/GestureGainSynchronizer.h"

#include "core/units/Decibels.h"

namespace qv::orvela::core
{

GestureGainSynchronizer::GestureGainSynchronizer(IValue<float>& gainDecibels, IGain& target, IClock& retryClock)
    : gain(gainDecibels),
      target(target),
      retry(retryClock, {[this] { return pushGain(); }})
{
    gain.addListener(this);
    retry.postAll();
}

GestureGainSynchronizer::~GestureGainSynchronizer()
{
    gain.removeListener(this);
}

void GestureGainSynchronizer::valueChanged(float)
{
    retry.postAll();
}

bool GestureGainSynchronizer::pushGain()
{
    // Double precision keeps 0 dB at a factor of exactly 1 and small steps monotonic.
    return target.setGain(static_cast<float>(dbToGain(static_cast<double>(gain.get()))));
}

} // namespace qv::orvela::core
