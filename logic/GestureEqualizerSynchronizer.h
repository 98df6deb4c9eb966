#pragma once

#include "core/IEqualizer.h"
#include "core/ISynchronizer.h"
#include "core/IValue.h"

namespace qv::orvela::core
{

/** Carries a gesture's three equaliser bands (dB in the model) to its player as linear factors.
    Any band's change pushes all three, so the player never holds a mix of old and new bands. */
class GestureEqualizerSynchronizer : public ISynchronizer, public IValue<float>::Listener
{
public:
    /** Registers on low, mid and high (dB), then pushes all three to equalizer; all must outlive
        this. */
    GestureEqualizerSynchronizer(IValue<float>& low, IValue<float>& mid, IValue<float>& high, IEqualizer& equalizer);
    /** Unregisters from low, mid and high. */
    ~GestureEqualizerSynchronizer() override;

    GestureEqualizerSynchronizer(const GestureEqualizerSynchronizer&) = delete;
    GestureEqualizerSynchronizer& operator=(const GestureEqualizerSynchronizer&) = delete;

    /** Pushes all three bands' current values. */
    void valueChanged(float newValueDecibels) override;

private:
    void pushBands();

    IValue<float>& low;
    IValue<float>& mid;
    IValue<float>& high;
    IEqualizer& equalizer;
};

} // namespace qv::orvela::core
