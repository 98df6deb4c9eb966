#include "audio/players/NoteTails.h"

#include <algorithm>

namespace qv::orvela::audio
{

NoteTails::NoteTails(double sampleRate, std::size_t blockSize)
{
    prepare(sampleRate, blockSize);
}

void NoteTails::prepare(double sampleRate, std::size_t blockSize)
{
    // The same 5 ms as a note-off's fade, so a re-pressed key sounds like a release and a press.
    fadeLength = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(sampleRate * 0.005));
    clear();
    gains.assign(blockSize, 0.0f);
}

void NoteTails::clear() noexcept
{
    for (Tail& tail : tails)
        tail.remaining = 0;
}

bool NoteTails::isEmpty() const noexcept
{
    return std::all_of(tails.begin(), tails.end(), [](const Tail& tail) { return tail.remaining == 0; });
}

NoteTails::Tail& NoteTails::freeOrQuietestSlot() noexcept
{
    // A free slot has nothing left to fade; otherwise the tail nearest its end gives way.
    return *std::min_element(tails.begin(), tails.end(),
                             [](const Tail& a, const Tail& b) { return a.remaining < b.remaining; });
}

void NoteTails::begin(std::size_t position, std::size_t startFrame, std::size_t fadeFrame,
                      std::uint64_t remainingFrames) noexcept
{
    const std::uint64_t remaining = std::min(remainingFrames, fadeLength);
    if (remaining == 0)
        return;
    Tail& slot = freeOrQuietestSlot();
    slot.position = position;
    slot.startFrame = startFrame;
    slot.fadeFrame = std::max(fadeFrame, startFrame);
    slot.remaining = remaining;
}

// The tail's gains for frames startFrame .. frames - 1, in the steps of the player's stop fade:
// full level before the fade frame, then remaining / length, counting down to 0.
std::size_t NoteTails::fillGains(Tail& tail, std::size_t frames) noexcept
{
    const auto total = static_cast<float>(fadeLength);
    std::size_t lastAudible = tail.startFrame;
    for (std::size_t i = tail.startFrame; i < frames; ++i)
    {
        if (i >= tail.fadeFrame && tail.remaining > 0)
            --tail.remaining;
        gains[i] = i < tail.fadeFrame ? 1.0f : static_cast<float>(tail.remaining) / total;
        if (gains[i] > 0.0f)
            lastAudible = i + 1;
    }
    return lastAudible;
}

void NoteTails::mixInto(PlayerVoice& binauralVoice, const dsp::BufferView& binaural, PlayerVoice& dryVoice,
                        const dsp::BufferView& dry, std::size_t frames) noexcept
{
    frames = std::min({frames, gains.size(), binaural.numFrames});
    for (Tail& tail : tails)
    {
        if (tail.remaining == 0)
            continue;
        const std::size_t start = std::min(tail.startFrame, frames);
        tail.startFrame = start;
        const std::size_t end = fillGains(tail, frames);
        binauralVoice.addScaled(tail.position, start, end, gains.data());
        if (dry.numChannels > 0)
            dryVoice.addScaled(tail.position, start, end, gains.data());
        tail.position += frames - start;
        tail.fadeFrame = tail.fadeFrame > frames ? tail.fadeFrame - frames : 0;
        tail.startFrame = 0;
        if (tail.position >= binauralVoice.getClipFrames())
            tail.remaining = 0;
    }
}

} // namespace qv::orvela::audio
