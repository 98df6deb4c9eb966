#pragma once

#include "audio/players/PlayerVoice.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::orvela::audio
{

/** The fading ends of notes that a re-pressed key cut short. A sample player that starts its
    clip again while it still sounds hands the old note here: the old note keeps playing from
    where it was and fades out over the same 5 ms as a note-off, while the new note starts from
    the beginning. Several can overlap when notes follow each other faster than a fade; when all
    slots are taken the quietest tail gives way. The tails read the player's own voices (same
    clips, same gain) and are mixed in before the player's equalizer, so the filters run on one
    continuous signal.
    Thread: audio thread once built; begin and mixInto allocate nothing. */
class NoteTails
{
public:
    /** Tails that can sound at once. */
    static constexpr std::size_t capacity = 4;

    /** Fades of 5 ms at sampleRate (at least one frame), for blocks of up to blockSize frames. */
    NoteTails(double sampleRate, std::size_t blockSize);

    /** Drops every tail and sizes for a new rate and block size. Not for the audio thread. */
    void prepare(double sampleRate, std::size_t blockSize);

    /** Keeps a note that is cut short: in the coming block it sounds from startFrame on, reading
        its clips from clip frame position there; it holds its level until fadeFrame and then
        fades from remainingFrames / fade length down to silence (the fade length itself for a
        note at full level, less for one that was already fading). */
    void begin(std::size_t position, std::size_t startFrame, std::size_t fadeFrame,
               std::uint64_t remainingFrames) noexcept;

    /** Silences every tail at once (a new clip, a pause, a stopped player). */
    void clear() noexcept;

    /** True when no tail sounds. */
    bool isEmpty() const noexcept;

    /** Adds every tail's next frames frames (one block, as last read from the voices) into the
        views the voices returned, and moves the tails on; a tail whose fade has ended or whose
        clip has run out is dropped. A view without channels is left alone. */
    void mixInto(PlayerVoice& binauralVoice, const dsp::BufferView& binaural, PlayerVoice& dryVoice,
                 const dsp::BufferView& dry, std::size_t frames) noexcept;

    /** The fade's length in frames (240 at 48 kHz). */
    std::uint64_t getFadeLength() const noexcept { return fadeLength; }

private:
    struct Tail
    {
        std::size_t position = 0;
        std::size_t startFrame = 0;
        std::size_t fadeFrame = 0;
        std::uint64_t remaining = 0; // 0: the slot is free
    };

    Tail& freeOrQuietestSlot() noexcept;
    std::size_t fillGains(Tail& tail, std::size_t frames) noexcept;

    std::uint64_t fadeLength = 1;
    std::array<Tail, capacity> tails{};
    std::vector<float> gains;
};

} // namespace qv::orvela::audio
