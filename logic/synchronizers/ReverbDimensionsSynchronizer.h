#pragma once

#include "core/factory/ISynchronizer.h"
#include "core/ports/IClock.h"
#include "core/ports/IReverbDimensions.h"
#include "core/values/IValue.h"
#include "logic/synchronizers/EngineCommandRetry.h"

#include <memory>

namespace qv::orvela::core
{

/** Keeps the live reverb's room size on the room's width, height and depth (metres, passed
    unchanged). Any change posts all three, width first. A dimension the engine drops is posted
    again on the retry clock's ticks until taken. Message thread only. */
class ReverbDimensionsSynchronizer : public ISynchronizer, public IValue<float>::Listener
{
public:
    /** Registers on width, height and depth, then posts all three; the values and dimensions
        must outlive this. retryClock is owned (an EngineWaitClock in an instance), listened to only
        while a dropped command waits. */
    ReverbDimensionsSynchronizer(IValue<float>& width, IValue<float>& height, IValue<float>& depth,
                                 IReverbDimensions& dimensions, std::unique_ptr<IClock> retryClock);
    /** Unregisters from the values, in the order registered, and from the clock; posts nothing. */
    ~ReverbDimensionsSynchronizer() override;

    ReverbDimensionsSynchronizer(const ReverbDimensionsSynchronizer&) = delete;
    ReverbDimensionsSynchronizer& operator=(const ReverbDimensionsSynchronizer&) = delete;

    /** Posts all three dimensions' current values. */
    void valueChanged(float newValueMetres) override;

private:
    IValue<float>& width;
    IValue<float>& height;
    IValue<float>& depth;
    IReverbDimensions& dimensions;
    std::unique_ptr<IClock> clock;
    EngineCommandRetry retry;
};

} // namespace qv::orvela::core
