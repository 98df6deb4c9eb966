#pragma once

#include "core/ports/ISamplePlayer.h"

#include <cstddef>

namespace qv::orvela::testing
{

/** An engine sample player as a transport sees it: the test sets what the audio thread would
    report (playing, playhead) and reads which commands were posted. Posting a command does not
    change the reported state, just as the real player changes only on the audio thread. */
class FakeTransportPlayer : public core::ISamplePlayer
{
public:
    bool setBinauralClip(const core::AudioClip* clip) override
    {
        binauralClip = clip;
        return true;
    }
    bool setDryClip(const core::AudioClip* clip) override
    {
        dryClip = clip;
        return true;
    }
    void startAt(std::size_t) override { ++startCount; }
    void play() override { ++playCount; }
    void togglePlay() override { ++togglePlayCount; }
    void stopAt(std::size_t) override { ++stopCount; }
    void stop() override { ++stopCount; }
    bool isPlaying() const override { return playing; }
    float getPlayhead() const override { return playhead; }

    /** What the audio thread reports: playing now. */
    bool playing = false;
    /** What the audio thread reports: the position, a fraction of the clip. */
    float playhead = 0.0f;

    const core::AudioClip* binauralClip = nullptr;
    const core::AudioClip* dryClip = nullptr;
    int startCount = 0;
    int playCount = 0;
    int togglePlayCount = 0;
    int stopCount = 0;
};

} // namespace qv::orvela::testing
