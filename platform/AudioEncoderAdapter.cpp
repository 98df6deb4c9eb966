/*
 * Checks the sound's shape, then has AtomicFileWriter run a callback that writes the WAV bytes
 * into its temporary file. The callbacks capture by reference, which holds because the writer runs
 * them before its write returns.
 */
#include "platform/AudioEncoderAdapter.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <limits>
#include <memory>

namespace qv::orvela
{

namespace
{

constexpr unsigned int kFloatBits = 32;

juce::File toFile(const std::string& path)
{
    return juce::File(juce::String::fromUTF8(path.c_str(), static_cast<int>(path.size())));
}

} // namespace

AudioEncoderAdapter::AudioEncoderAdapter(AtomicFileWriter::FaultHook faults) : writer(std::move(faults)) {}

bool AudioEncoderAdapter::encode(const core::AudioClip& clip, const std::string& path)
{
    // An empty clip, a NaN rate or more frames than an int can count is refused before any
    // temporary file is made.
    if (clip.getNumChannels() < 1 || clip.getNumFrames() < 1 || !(clip.getSampleRate() > 0.0) ||
        clip.getNumFrames() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    return writer.write(toFile(path),
                        [&clip](juce::OutputStream& out) { return writeWavToStream(clip, kFloatBits, out); });
}

bool AudioEncoderAdapter::encodeBlocks(const std::string& path, double sampleRate, std::size_t numChannels,
                                       const WavBlockProducer& produce, const core::ICancellation& cancelled)
{
    if (numChannels < 1 || !(sampleRate > 0.0))
        return false;
    // Only the writer is given cancelled: its stream refuses the next write, which is how a stop
    // reaches the block loop.
    return writer.write(
        toFile(path),
        [&](juce::OutputStream& out)
        { return writeWavBlocksToStream(sampleRate, numChannels, kFloatBits, out, produce); },
        cancelled);
}

} // namespace qv::orvela
