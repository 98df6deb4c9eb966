#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IClock.h"
#include "core/ports/IKeyedSamplePlayers.h"
#include "core/ports/IPlaybackActivity.h"
#include "core/views/IKeyPlaybackIndicator.h"

#include <array>
#include <cstdint>
#include <memory>

namespace qv::orvela::core
{

/** Lights the on-screen keyboard's keys whose players are sounding, polled on a clock of its
    own; only keys whose state changed reach the view, so an idle keyboard costs 128 reads per
    tick and no drawing. With the engine's activity counts it also lights, for one tick, a key
    whose note began and ended between two ticks, which the players alone no longer show.
    Message thread. */
class KeyPlaybackIndicatorPresenter : public IPresenter, public IClock::Listener
{
public:
    /** Number of MIDI keys polled, 0 to 127. */
    static constexpr int kKeyCount = 128;

    /** Registers on the clock and pushes the keys that are playing now. players and activity
        (may be null) must outlive the presenter. */
    KeyPlaybackIndicatorPresenter(std::unique_ptr<IKeyPlaybackIndicator> indicator, std::unique_ptr<IClock> clock,
                                  IKeyedSamplePlayers& players, const IPlaybackActivity* activity = nullptr);
    /** Unregisters from the clock. */
    ~KeyPlaybackIndicatorPresenter() override;

    KeyPlaybackIndicatorPresenter(const KeyPlaybackIndicatorPresenter&) = delete;
    KeyPlaybackIndicatorPresenter& operator=(const KeyPlaybackIndicatorPresenter&) = delete;

    void onClockTick() override;

private:
    void poll();
    bool beganSinceLastPoll(int key);

    std::unique_ptr<IKeyPlaybackIndicator> indicator;
    std::unique_ptr<IClock> clock;
    IKeyedSamplePlayers& players;
    const IPlaybackActivity* activity;
    std::array<bool, kKeyCount> shownPlaying{};
    std::array<std::uint64_t, kKeyCount> seenStarts{};
};

} // namespace qv::orvela::core
