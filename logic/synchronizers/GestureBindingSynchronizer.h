#pragma once

#include "core/factory/ISynchronizer.h"
#include "core/model/Gesture.h"
#include "core/ports/IClock.h"
#include "core/ports/IEqualizer.h"
#include "core/ports/IGain.h"
#include "core/ports/ISamplePlayer.h"
#include "core/ports/ISend.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rendering/IClipRetirement.h"

#include <memory>
#include <vector>

namespace qv::orvela::core
{

/** Binds one gesture to one engine sample player: its clips, equaliser, level and reverb send
    follow the gesture for as long as the binding lives. Rebinding a gesture to another player
    means destroying this binding and building a new one. Message thread only. */
class GestureBindingSynchronizer : public ISynchronizer
{
public:
    /** Builds the clip-load, equaliser, gain and send synchronizers, in that order; player,
        equalizer, gain and send are usually one engine player seen through its four interfaces.
        clock is the binding's retry clock, kept here and lent to all four: the clip loader
        retries clips on it and the others post again the levels the engine dropped. Every
        reference must outlive this. */
    GestureBindingSynchronizer(Gesture& gesture, ISamplePlayer& player, IEqualizer& equalizer, IGain& gain, ISend& send,
                               IClipRetirement& retirement, std::unique_ptr<IClock> clock,
                               GestureRenderStates& renderStates);
    /** Stops the player, then destroys the synchronizers in the order they were built, which
        clears the player's clips, and only then the clock they all used. */
    ~GestureBindingSynchronizer() override;

    GestureBindingSynchronizer(const GestureBindingSynchronizer&) = delete;
    GestureBindingSynchronizer& operator=(const GestureBindingSynchronizer&) = delete;

private:
    ISamplePlayer& player;
    // Declared before the children so that it outlives every one of them.
    std::unique_ptr<IClock> clock;
    std::vector<std::unique_ptr<ISynchronizer>> children;
};

} // namespace qv::orvela::core
