#pragma once

#include "core/views/IKeyPlaybackIndicator.h"

#include <set>
#include <utility>
#include <vector>

namespace qv::orvela::testing
{

/** The keyboard's "sounding" marks: records every call and which keys are marked now. */
class FakeKeyPlaybackIndicator : public core::IKeyPlaybackIndicator
{
public:
    void setKeyPlaying(int key, bool playing) override
    {
        calls.emplace_back(key, playing);
        if (playing)
            playingKeys.insert(key);
        else
            playingKeys.erase(key);
    }

    bool isKeyPlaying(int key) const { return playingKeys.count(key) != 0; }
    /** The keys marked as sounding now. */
    const std::set<int>& getPlayingKeys() const { return playingKeys; }
    /** Every (key, playing) call, in order. */
    const std::vector<std::pair<int, bool>>& getCalls() const { return calls; }

private:
    std::set<int> playingKeys;
    std::vector<std::pair<int, bool>> calls;
};

} // namespace qv::orvela::testing
