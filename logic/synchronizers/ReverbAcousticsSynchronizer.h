#pragma once

#include "core/factory/ISynchronizer.h"
#include "core/ports/IClock.h"
#include "core/ports/IReverbAcoustics.h"
#include "core/values/IValue.h"
#include "logic/synchronizers/EngineCommandRetry.h"

#include <memory>

namespace qv::orvela::core
{

/** Keeps the live reverb's wall acoustics and decay on the room's absorption, HF damping,
    scattering (fractions) and RT60 (seconds), passed unchanged. Any change posts all four, in
    that order. A value the engine drops is posted again on the retry clock's ticks until taken.
    Message thread only. */
class ReverbAcousticsSynchronizer : public ISynchronizer, public IValue<float>::Listener
{
public:
    /** Registers on the four values in argument order, then posts all four; the values and
        acoustics must outlive this. retryClock is owned (an EngineWaitClock in an instance), listened
        to only while a dropped command waits. */
    ReverbAcousticsSynchronizer(IValue<float>& absorption, IValue<float>& hfDamping, IValue<float>& scattering,
                                IValue<float>& rt60, IReverbAcoustics& acoustics, std::unique_ptr<IClock> retryClock);
    /** Unregisters from the values, in the order registered, and from the clock; posts nothing. */
    ~ReverbAcousticsSynchronizer() override;

    ReverbAcousticsSynchronizer(const ReverbAcousticsSynchronizer&) = delete;
    ReverbAcousticsSynchronizer& operator=(const ReverbAcousticsSynchronizer&) = delete;

    /** Posts all four values' current state. */
    void valueChanged(float newValue) override;

private:
    IValue<float>& absorption;
    IValue<float>& hfDamping;
    IValue<float>& scattering;
    IValue<float>& rt60;
    IReverbAcoustics& acoustics;
    std::unique_ptr<IClock> clock;
    EngineCommandRetry retry;
};

} // namespace qv::orvela::core
