#include "logic/keys/KeyPlaybackIndicatorPresenter.h"

#include "core/ports/ISamplePlayer.h"

#include <cstddef>
#include <utility>

namespace qv::orvela::core
{

KeyPlaybackIndicatorPresenter::KeyPlaybackIndicatorPresenter(std::unique_ptr<IKeyPlaybackIndicator> keyIndicator,
                                                             std::unique_ptr<IClock> pollClock,
                                                             IKeyedSamplePlayers& keyedPlayers)
    : indicator(std::move(keyIndicator)), clock(std::move(pollClock)), players(keyedPlayers)
{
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
        const bool playing = player != nullptr && player->isPlaying();
        auto& shown = shownPlaying[static_cast<std::size_t>(key)];
        if (playing == shown)
            continue;
        shown = playing;
        indicator->setKeyPlaying(key, playing);
    }
}

} // namespace qv::orvela::core
