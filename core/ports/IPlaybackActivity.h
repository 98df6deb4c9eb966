#pragma once

#include <cstdint>

namespace qv::orvela::core
{

/** What the engine's players do, as counts that only move: the audio thread counts every note a
    player begins (a re-pressed key's and a resumed pause's too) and every end of a player's
    sound, so a watcher on the message thread learns with one read that something began or ended
    since it last looked, instead of asking every player, and a note that began and ended between
    two looks still leaves its mark. Use the players themselves (ISamplePlayer::isPlaying) for
    what sounds now. */
class IPlaybackActivity
{
public:
    virtual ~IPlaybackActivity() = default;

    /** Notes begun and sounds ended, of every player, so far; it moves on every one of them (and
        may wrap). Safe on any thread; no lock. */
    virtual std::uint64_t getChangeCount() const = 0;

    /** Notes the player with that index has begun so far (0..127 are the MIDI keys' players);
        0 for an index the engine has no player for. Safe on any thread; no lock. */
    virtual std::uint64_t getStartCount(int player) const = 0;
};

} // namespace qv::orvela::core
