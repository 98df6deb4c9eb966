#pragma once

#include "core/factory/ISynchronizer.h"
#include "core/ports/IClock.h"
#include "core/ports/IEqualizer.h"
#include "core/values/IValue.h"
#include "logic/synchronizers/EngineCommandRetry.h"

namespace qv::orvela::core
{

/** Carries a gesture's three equaliser bands (dB in the model) to its player as linear factors.
    Any band's change pushes all three, so the player never holds a mix of old and new bands.
    A band the engine drops is posted again on retryClock's ticks until taken. */
class GestureEqualizerSynchronizer : public ISynchronizer, public IValue<float>::Listener
{
public:
    /** Registers on low, mid and high (dB), then pushes all three to equalizer; all must outlive
        this. retryClock is the binding's clock, listened to only while a dropped band waits. */
    GestureEqualizerSynchronizer(IValue<float>& low, IValue<float>& mid, IValue<float>& high, IEqualizer& equalizer,
                                 IClock& retryClock);
    /** Unregisters from low, mid and high, and from the clock. */
    ~GestureEqualizerSynchronizer() override;

    GestureEqualizerSynchronizer(const GestureEqualizerSynchronizer&) = delete;
    GestureEqualizerSynchronizer& operator=(const GestureEqualizerSynchronizer&) = delete;

    /** Pushes all three bands' current values. */
    void valueChanged(float newValueDecibels) override;

private:
    IValue<float>& low;
    IValue<float>& mid;
    IValue<float>& high;
    IEqualizer& equalizer;
    EngineCommandRetry retry;
};

} // namespace qv::orvela::core
