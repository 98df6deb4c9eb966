#pragma once

#include "core/ports/IKeyedSamplePlayers.h"
#include "tests/fakes/FakeTransportPlayer.h"

#include <array>

namespace qv::orvela::testing
{

/** One fake player per MIDI key 0..127; the test sets each player's reported state. Counts the
    lookups so a test can prove a key was never asked for. */
class FakeKeyedSamplePlayers : public core::IKeyedSamplePlayers
{
public:
    core::ISamplePlayer* playerForKey(int note) override
    {
        ++lookupCount;
        if (note < 0 || note >= static_cast<int>(players.size()))
        {
            ++outOfRangeLookups;
            return nullptr;
        }
        return &players[static_cast<std::size_t>(note)];
    }

    /** The player of key note, 0..127. */
    FakeTransportPlayer& player(int note) { return players.at(static_cast<std::size_t>(note)); }

    int lookupCount = 0;
    int outOfRangeLookups = 0;

private:
    std::array<FakeTransportPlayer, 128> players{};
};

} // namespace qv::orvela::testing
