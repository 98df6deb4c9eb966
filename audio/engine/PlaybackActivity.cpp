#include "audio/engine/PlaybackActivity.h"

namespace qv::orvela::audio
{

PlaybackActivity::PlaybackActivity(std::size_t playerCount) : starts(playerCount) {}

// The start count moves before the change count: a reader that sees the change sees the start.
// Each count has one writer at a time, so a load and a store do for an increment.
void PlaybackActivity::reportStart(std::size_t player) noexcept
{
    if (player < starts.size())
        starts[player].store(starts[player].load(std::memory_order_relaxed) + 1, std::memory_order_release);
    countChange();
}

void PlaybackActivity::reportEnd() noexcept
{
    countChange();
}

void PlaybackActivity::countChange() noexcept
{
    changes.store(changes.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

std::uint64_t PlaybackActivity::getChangeCount() const
{
    return changes.load(std::memory_order_acquire);
}

std::uint64_t PlaybackActivity::getStartCount(int player) const
{
    if (player < 0 || static_cast<std::size_t>(player) >= starts.size())
        return 0;
    return starts[static_cast<std::size_t>(player)].load(std::memory_order_acquire);
}

} // namespace qv::orvela::audio
