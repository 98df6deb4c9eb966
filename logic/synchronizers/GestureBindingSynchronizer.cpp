/*
 * Ties one gesture to one player by building four child synchronizers over a single shared clock.
 * After construction the children do the work by listening to the model themselves; this code only
 * fixes the order in which things are built and torn down.
 */
#include "logic/synchronizers/GestureBindingSynchronizer.h"

#include "logic/synchronizers/BorrowedClock.h"
#include "logic/synchronizers/GestureEqualizerSynchronizer.h"
#include "logic/synchronizers/GestureGainSynchronizer.h"
#include "logic/synchronizers/GestureSamplePlayerLoadSynchronizer.h"
#include "logic/synchronizers/GestureSendSynchronizer.h"

#include <utility>

namespace qv::orvela::core
{

GestureBindingSynchronizer::GestureBindingSynchronizer(Gesture& gesture, ISamplePlayer& player, IEqualizer& equalizer,
                                                       IGain& gain, ISend& send, IClipRetirement& retirement,
                                                       std::unique_ptr<IClock> clock, GestureRenderStates& renderStates)
    : player(player),
      clock(std::move(clock))
{
    auto& mix = gesture.getMix();
    children.reserve(4);
    // This child takes ownership of its clock, so it gets a wrapper around the shared one. The
    // parameter was emptied by the move above, hence this->clock.
    children.push_back(std::make_unique<GestureSamplePlayerLoadSynchronizer>(
        player, retirement, std::make_unique<BorrowedClock>(*this->clock), renderStates, gesture));
    children.push_back(
        std::make_unique<GestureEqualizerSynchronizer>(*mix.low, *mix.mid, *mix.high, equalizer, *this->clock));
    children.push_back(std::make_unique<GestureGainSynchronizer>(*mix.gain, gain, *this->clock));
    children.push_back(std::make_unique<GestureSendSynchronizer>(*mix.send, send, *this->clock));
}

GestureBindingSynchronizer::~GestureBindingSynchronizer()
{
    // Stop first so the clips are cleared under a fading note rather than a sounding one.
    player.stop();
    // Resetting front to back fixes the order, which a vector's own destructor does not promise.
    for (auto& child : children)
        child.reset();
}

} // namespace qv::orvela::core
