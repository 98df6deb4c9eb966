/*
 * Assembles the activity clock that drives displays of sounding keys, from a tick source, a test
 * for sound, a wake-up on key presses and a slow watch. The test and the change count are
 * callbacks that refer to the caller's objects, so nothing is copied from the engine here.
 */
#include "editor/panels/keys/KeyedPlaybackClock.h"

#include "core/ports/IKeyedSamplePlayers.h"
#include "core/ports/IPlaybackActivity.h"
#include "editor/panels/keys/KeyPressClockAdapter.h"
#include "logic/clocks/ActivityClock.h"
#include "platform/WatchClockAdapter.h"

#include <utility>

namespace qv::orvela
{
namespace
{
constexpr int keyCount = 128;

// Stops at the first sounding key, so silence is the costliest answer: it asks all 128. A key
// without a player counts as silent.
bool anyKeySounds(core::IKeyedSamplePlayers& players)
{
    for (int key = 0; key < keyCount; ++key)
        if (const auto* player = players.playerForKey(key); player != nullptr && player->isPlaying())
            return true;
    return false;
}
} // namespace

std::unique_ptr<core::ActivityClock> makeKeyedPlaybackClock(std::unique_ptr<core::IClock> tickClock,
                                                            juce::MidiKeyboardState& keyboardState,
                                                            core::IKeyedSamplePlayers& players,
                                                            const core::IPlaybackActivity* activity,
                                                            std::unique_ptr<core::IClock> watchClock)
{
    if (watchClock == nullptr)
        watchClock = std::make_unique<WatchClockAdapter>();
    // Stays empty without an activity, which tells the clock that there is no change count to
    // read.
    core::ActivityClock::ChangeCount changes;
    if (activity != nullptr)
        changes = [activity] { return activity->getChangeCount(); };
    return std::make_unique<core::ActivityClock>(
        std::move(tickClock), [&players] { return anyKeySounds(players); },
        std::make_unique<KeyPressClockAdapter>(keyboardState), std::move(watchClock),
        core::ActivityClock::defaultGraceTicks, std::move(changes));
}
} // namespace qv::orvela
