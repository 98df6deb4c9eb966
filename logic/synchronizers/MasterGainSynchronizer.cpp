/*
 * Converts a dB value to a linear factor for an IGain port; pushGain reads the value at the moment
 * of posting, so a retried command carries the newest gain.
 */
#include "logic/synchronizers/MasterGainSynchronizer.h"

#include "core/units/Decibels.h"

#include <utility>

namespace qv::orvela::core
{

// The class declares clock before retry, so *clock is valid here and outlives retry on
// destruction.
MasterGainSynchronizer::MasterGainSynchronizer(IValue<float>& masterGainDecibels, IGain& gain,
                                               std::unique_ptr<IClock> retryClock)
    : masterGain(masterGainDecibels),
      gain(gain),
      clock(std::move(retryClock)),
      retry(*clock, {[this] { return pushGain(); }})
{
    masterGain.addListener(this);
    retry.postAll();
}

MasterGainSynchronizer::~MasterGainSynchronizer()
{
    masterGain.removeListener(this);
}

void MasterGainSynchronizer::valueChanged(float)
{
    retry.postAll();
}

bool MasterGainSynchronizer::pushGain()
{
    // Double precision keeps 0 dB at a factor of exactly 1.
    return gain.setGain(static_cast<float>(dbToGain(static_cast<double>(masterGain.get()))));
}

} // namespace qv::orvela::core
