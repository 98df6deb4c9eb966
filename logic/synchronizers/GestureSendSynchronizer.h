#pragma once

#include "core/factory/ISynchronizer.h"
#include "core/ports/IClock.h"
#include "core/ports/ISend.h"
#include "core/values/IValue.h"
#include "logic/synchronizers/EngineCommandRetry.h"

namespace qv::orvela::core
{

/** Carries a gesture's reverb send (dB in the model) to its player as a linear factor, once on
    construction and on every change. No level counts as silence: the factor is never forced to 0.
    A level the engine drops is posted again on retryClock's ticks until taken. */
class GestureSendSynchronizer : public ISynchronizer, public IValue<float>::Listener
{
public:
    /** Registers on sendDecibels, then pushes its current value to target; all three must outlive
        this. retryClock is the binding's clock, listened to only while a dropped level waits. */
    GestureSendSynchronizer(IValue<float>& sendDecibels, ISend& target, IClock& retryClock);
    /** Unregisters from the value and the clock. */
    ~GestureSendSynchronizer() override;

    GestureSendSynchronizer(const GestureSendSynchronizer&) = delete;
    GestureSendSynchronizer& operator=(const GestureSendSynchronizer&) = delete;

    /** Pushes the new send level to the player. */
    void valueChanged(float newSendDecibels) override;

private:
    bool pushSend();

    IValue<float>& send;
    ISend& target;
    EngineCommandRetry retry;
};

} // namespace qv::orvela::core
