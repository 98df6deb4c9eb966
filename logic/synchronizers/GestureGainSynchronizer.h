#pragma once

#include "core/factory/ISynchronizer.h"
#include "core/ports/IClock.h"
#include "core/ports/IGain.h"
#include "core/values/IValue.h"
#include "logic/synchronizers/EngineCommandRetry.h"

namespace qv::orvela::core
{

/** Carries a gesture's playback level (dB in the model) to its player as a linear factor, once on
    construction and on every change. No floor is applied: a very low level stays a tiny factor.
    A level the engine drops is posted again on retryClock's ticks until taken. */
class GestureGainSynchronizer : public ISynchronizer, public IValue<float>::Listener
{
public:
    /** Registers on gainDecibels, then pushes its current value to target; all three must outlive
        this. retryClock is the binding's clock, listened to only while a dropped level waits. */
    GestureGainSynchronizer(IValue<float>& gainDecibels, IGain& target, IClock& retryClock);
    /** Unregisters from the value and the clock. */
    ~GestureGainSynchronizer() override;

    GestureGainSynchronizer(const GestureGainSynchronizer&) = delete;
    GestureGainSynchronizer& operator=(const GestureGainSynchronizer&) = delete;

    /** Pushes the new level to the player. */
    void valueChanged(float newGainDecibels) override;

private:
    bool pushGain();

    IValue<float>& gain;
    IGain& target;
    EngineCommandRetry retry;
};

} // namespace qv::orvela::core
