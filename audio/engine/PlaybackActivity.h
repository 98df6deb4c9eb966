#pragma once

#include "core/ports/IPlaybackActivity.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::orvela::audio
{

/** The handover that tells the message thread when the engine's players start or stop sounding:
    the players report each change of their published playing state, the editor's clocks read one
    counter at a low rate and wake only when it moved. Counting starts per player as well lets a
    key indicator show a note that began and ended between two of its looks.
    Reporting allocates nothing and takes no lock. */
class PlaybackActivity final : public core::IPlaybackActivity
{
public:
    /** Counts for playerCount players, all 0. Thread: message thread. */
    explicit PlaybackActivity(std::size_t playerCount);

    /** The player began to sound. An index out of range counts as a change only.
        Thread: audio thread (or the preparing thread while the engine is not processing). */
    void reportStart(std::size_t player) noexcept;
    /** A player stopped sounding. Thread: as reportStart. */
    void reportEnd() noexcept;

    std::uint64_t getChangeCount() const override;
    std::uint64_t getStartCount(int player) const override;

private:
    void countChange() noexcept;

    std::vector<std::atomic<std::uint64_t>> starts;
    std::atomic<std::uint64_t> changes{0};
};

} // namespace qv::orvela::audio
