#pragma once

#include "core/model/AudioClip.h"
#include "core/ports/ICancellation.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace juce
{
class AudioFormatReader;
}

namespace qv::orvela
{

/** An open mono or stereo WAV or AIFF file, read through the framework's readers into float
    buffers: the whole sound as a clip, or block by block for a conversion that streams. The
    rules are the decoder's: the format is chosen by the extension (case ignored), integer samples
    are scaled to -1..1, the file's own rate is kept, and the length is what the file's bytes
    really hold (a header claiming more is not believed). AudioDecoderAdapter decodes with it.
    One thread at a time. */
class SoundFileReader
{
public:
    /** Opens the file at path (UTF-8); null when no reader opens it, or it has other than one or
        two channels, no frames, or more frames than an int counts. */
    static std::unique_ptr<SoundFileReader> open(const std::string& path);

    ~SoundFileReader();

    SoundFileReader(const SoundFileReader&) = delete;
    SoundFileReader& operator=(const SoundFileReader&) = delete;

    /** 1 or 2. */
    std::size_t getNumChannels() const noexcept;

    /** Frames per channel, at least 1. */
    std::size_t getNumFrames() const noexcept;

    /** The file's own rate in frames per second, as its header gives it (not checked). */
    double getSampleRate() const noexcept;

    /** Bits per sample as the header gives them; 0 when the format reports none. */
    unsigned int getBitsPerSample() const noexcept;

    /** Reads frames [startFrame, startFrame + frames) into one buffer per channel; frames past
        the end read as silence. False when the read fails. */
    bool read(float* const* channels, std::size_t startFrame, std::size_t frames);

    /** The whole sound as a clip; empty when the read fails, memory runs out, or the header's
        rate is not one a clip takes. Read straight into the clip's channels, with no copy, block
        by block: cancelled is asked before each block, and once it says stop the result is
        empty. */
    std::optional<core::AudioClip> readAll(const core::ICancellation& cancelled = core::neverCancelled());

private:
    SoundFileReader(std::unique_ptr<juce::AudioFormatReader> reader, std::size_t frames);

    std::unique_ptr<juce::AudioFormatReader> reader;
    std::size_t numFrames;
};

} // namespace qv::orvela
