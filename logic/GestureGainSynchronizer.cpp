#include "logic/GestureGainSynchronizer.h"

#include <cmath>

namespace qv::orvela::core
{

GestureGainSynchronizer::GestureGainSynchronizer(IValue<float>& gainDecibels, IGain& target)
    : gain(gainDecibels), target(target)
{
    gain.addListener(this);
    valueChanged(gain.get());
}

GestureGainSynchronizer::~GestureGainSynchronizer()
{
    gain.removeListener(this);
}

void GestureGainSynchronizer::valueChanged(float newGainDecibels)
{
    // Double precision keeps 0 dB at a factor of exactly 1 and small steps monotonic.
    (void) target.setGain(static_cast<float>(std::pow(10.0, static_cast<double>(newGainDecibels) / 20.0)));
}

} // namespace qv::orvela::core
