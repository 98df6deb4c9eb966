/*
 * Polls every key on each clock tick and tells the indicator which keys have started or stopped
 * playing. A key counts as playing while its player says so, or when its start count has moved
 * since the last poll. Two arrays carry state between polls: the start counts already seen and the
 * states last sent.
 */
#include "logic/keys/KeyPlaybackIndicatorPresenter.h"

#include "core/ports/ISamplePlayer.h"

#include <cstddef>
#include <utility>

namespace qv::orvela::core
{

KeyPlaybackIndicatorPresenter::KeyPlaybackIndicatorPresenter(std::unique_ptr<IKeyPlaybackIndicator> keyIndicator,
                                                             std::unique_ptr<IClock> pollClock,
                                                             IKeyedSamplePlayers& keyedPlayers,
                                                             const IPlaybackActivity* playbackActivity)
    : indicator(std::move(keyIndicator)),
      clock(std::move(pollClock)),
      players(keyedPlayers),
      activity(playbackActivity)
{
    // Notes that began before the keyboard was shown are not news.
    for (int key = 0; activity != nullptr && key < kKeyCount; ++key)
        seenStarts[static_cast<std::size_t>(key)] = activity->getStartCount(key);
    clock->addListener(this);
    poll();
}

KeyPlaybackIndicatorPresenter::~KeyPlaybackIndicatorPresenter()
{
    clock->removeListener(this);
}

void KeyPlaybackIndicatorPresenter::onClockTick()
{
    poll();
}

void KeyPlaybackIndicatorPresenter::poll()
{
    for (int key = 0; key < kKeyCount; ++key)
    {
        const ISamplePlayer* player = players.playerForKey(key);
        // Both are read, so that every note begun since the last poll is taken as seen.
        const bool began = beganSinceLastPoll(key);
        // The start count catches notes too short for a tick to find playing: if the count goes
        // from 3 to 4 and the note ends before the poll, the key lights now and goes out at the
        // next poll, when 4 equals 4.
        const bool playing = (player != nullptr && player->isPlaying()) || began;
        auto& shown = shownPlaying[static_cast<std::size_t>(key)];
        // Only changes reach the indicator.
        if (playing == shown)
            continue;
        shown = playing;
        indicator->setKeyPlaying(key, playing);
    }
}

// Reading also marks the starts as seen, so a second call for the same key in one poll would
// report false.
bool KeyPlaybackIndicatorPresenter::beganSinceLastPoll(int key)
{
    if (activity == nullptr)
        return false;
    auto& seen = seenStarts[static_cast<std::size_t>(key)];
    const std::uint64_t starts = activity->getStartCount(key);
    // Several starts between two polls count as one.
    const bool began = starts != seen;
    seen = starts;
    return began;
}

} // namespace qv::orvela::core
