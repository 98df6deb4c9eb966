#pragma once

#include "core/ports/IHostFrameConverter.h"
#include "core/ports/IKeyedSamplePlayers.h"

namespace qv::orvela
{

/** Plays the host's MIDI notes: a note-on starts the player of its key and a note-off fades it
    out, each due on the 48 kHz engine frame that matches the event's position in the host block.
    The engine renders nothing ahead of the host, so every note sounds exactly the reported
    latency after its timestamp, whatever the host's block sizes. The processor filters the MIDI
    (note numbers 0..127, velocity-0 note-ons as note-offs) before calling it.
    Construct and destroy on the message thread; noteOn and noteOff on the audio thread, where
    they only post into the engine's command ring: no lock, no allocation. */
class MidiNoteRouter
{
public:
    /** Routes to players, timing with converter; both must outlive the router. */
    MidiNoteRouter(core::IKeyedSamplePlayers& players, core::IHostFrameConverter& converter) noexcept
        : players(&players),
          converter(&converter)
    {
    }

    /** Starts the player of note (0..127) at samplePosition host frames into the current host
        block; a negative position counts as the block's first frame. Thread: audio thread. */
    void noteOn(int note, int samplePosition) noexcept;

    /** Fades out the player of note (0..127) from samplePosition host frames into the current host
        block; a negative position counts as the block's first frame. Thread: audio thread. */
    void noteOff(int note, int samplePosition) noexcept;

private:
    std::size_t toEngineFrames(int samplePosition) const noexcept;

    core::IKeyedSamplePlayers* players;
    core::IHostFrameConverter* converter;
};

} // namespace qv::orvela
