#pragma once

#include "core/IGain.h"
#include "core/ISynchronizer.h"
#include "core/IValue.h"

namespace qv::orvela::core
{

/** Carries a gesture's playback level (dB in the model) to its player as a linear factor, once on
    construction and on every change. No floor is applied: a very low level stays a tiny factor. */
class GestureGainSynchronizer : public ISynchronizer, public IValue<float>::Listener
{
public:
    /** Registers on gainDecibels, then pushes its current value to target; both must outlive this. */
    GestureGainSynchronizer(IValue<float>& gainDecibels, IGain& target);
    /** Unregisters from the value. */
    ~GestureGainSynchronizer() override;

    GestureGainSynchronizer(const GestureGainSynchronizer&) = delete;
    GestureGainSynchronizer& operator=(const GestureGainSynchronizer&) = delete;

    /** Pushes the new level to the player. */
    void valueChanged(float newGainDecibels) override;

private:
    IValue<float>& gain;
    IGain& target;
};

} // namespace qv::orvela::core
