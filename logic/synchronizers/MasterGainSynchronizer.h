#pragma once

#include "core/factory/ISynchronizer.h"
#include "core/ports/IClock.h"
#include "core/ports/IGain.h"
#include "core/values/IValue.h"
#include "logic/synchronizers/EngineCommandRetry.h"

#include <memory>

namespace qv::orvela::core
{

/** Keeps the engine's master gain on the room's master gain, converted from dB to a linear
    factor with no floor. A gain the engine drops is posted again on the retry clock's ticks until
    taken. Message thread only. */
class MasterGainSynchronizer : public ISynchronizer, public IValue<float>::Listener
{
public:
    /** Registers on masterGainDecibels, then posts its current value; the value and gain must
        outlive this. retryClock is owned (an EngineWaitClock in an instance), listened to only while a
        dropped command waits. */
    MasterGainSynchronizer(IValue<float>& masterGainDecibels, IGain& gain, std::unique_ptr<IClock> retryClock);
    /** Unregisters from the value and the clock; posts nothing. */
    ~MasterGainSynchronizer() override;

    MasterGainSynchronizer(const MasterGainSynchronizer&) = delete;
    MasterGainSynchronizer& operator=(const MasterGainSynchronizer&) = delete;

    /** Posts the new gain. */
    void valueChanged(float newGainDecibels) override;

private:
    bool pushGain();

    IValue<float>& masterGain;
    IGain& gain;
    std::unique_ptr<IClock> clock;
    EngineCommandRetry retry;
};

} // namespace qv::orvela::core
