#pragma once

#include "core/model/AudioClip.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <functional>

namespace qv::orvela
{

/** Hands the next frames to a WAV file being written: one pointer per channel and the frame
    count; false when the write failed. */
using WavBlockWriter = std::function<bool(const float* const* channels, std::size_t frames)>;

/** Produces a WAV file's frames in order through the writer it is given; false on failure. */
using WavBlockProducer = std::function<bool(const WavBlockWriter& write)>;

/** Writes a RIFF WAV file of the given rate, channel count and bit depth (32 means float) into a
    stream the caller keeps, such as an atomic file writer's, with the frames produce hands over
    block by block; nothing of the sound has to be in memory at once. Returns false when the
    format refuses the settings, produce fails or a write fails. */
bool writeWavBlocksToStream(double sampleRate, std::size_t numChannels, unsigned int bitsPerSample,
                            juce::OutputStream& out, const WavBlockProducer& produce);

/** Writes a clip as a RIFF WAV file of the given bit depth (32 means float) into a stream the
    caller keeps, straight from the clip's channels. Returns false when the format refuses the
    clip or a write fails. The clip must fit the writer's int frame count. */
bool writeWavToStream(const core::AudioClip& clip, unsigned int bitsPerSample, juce::OutputStream& out);

} // namespace qv::orvela
