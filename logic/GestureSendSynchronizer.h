#pragma once

#include "core/ISend.h"
#include "core/ISynchronizer.h"
#include "core/IValue.h"

namespace qv::orvela::core
{

/** Carries a gesture's reverb send (dB in the model) to its player as a linear factor, once on
    construction and on every change. No level counts as silence: the factor is never forced to 0. */
class GestureSendSynchronizer : public ISynchronizer, public IValue<float>::Listener
{
public:
    /** Registers on sendDecibels, then pushes its current value to target; both must outlive this. */
    GestureSendSynchronizer(IValue<float>& sendDecibels, ISend& target);
    /** Unregisters from the value. */
    ~GestureSendSynchronizer() override;

    GestureSendSynchronizer(const GestureSendSynchronizer&) = delete;
    GestureSendSynchronizer& operator=(const GestureSendSynchronizer&) = delete;

    /** Pushes the new send level to the player. */
    void valueChanged(float newSendDecibels) override;

private:
    IValue<float>& send;
    ISend& target;
};

} // namespace qv::orvela::core
