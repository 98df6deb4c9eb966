#pragma once

#include "core/ports/IPlaybackActivity.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace qv::orvela::testing
{

/** The engine's start and end counts as the test sets them; begin and end move them as the audio
    thread would. Counts the reads of the change count, so a test can tell how often it was looked at. */
class FakePlaybackActivity : public core::IPlaybackActivity
{
public:
    std::uint64_t getChangeCount() const override
    {
        ++changeReads;
        return changes;
    }

    std::uint64_t getStartCount(int player) const override
    {
        return player >= 0 && player < static_cast<int>(starts.size()) ? starts[static_cast<std::size_t>(player)] : 0;
    }

    /** A note of the player begins. */
    void begin(int player)
    {
        ++starts.at(static_cast<std::size_t>(player));
        ++changes;
    }

    /** A sound ends. */
    void end() { ++changes; }

    std::uint64_t changes = 0;
    std::array<std::uint64_t, 130> starts{};
    mutable int changeReads = 0;
};

} // namespace qv::orvela::testing
