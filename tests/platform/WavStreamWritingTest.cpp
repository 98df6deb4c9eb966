/*
 * Checks the WAV writing functions byte for byte against the framework's own writer. Noise from a
 * fixed seed becomes a clip, which is written once by the code under test and once by the
 * reference helper, and the two memory blocks must be equal. A second test feeds the same clip
 * through the block interface in uneven pieces and checks that failures come back as false.
 */
#include "platform/WavStreamWriting.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace qv::orvela;
using qv::orvela::core::AudioClip;

namespace
{

// Noise up to and beyond full scale, so that clipping and rounding of every bit depth show.
std::vector<std::vector<float>> loudNoise(std::size_t channels, std::size_t frames)
{
    // The fixed seed gives the same noise on every run. The formula below maps 0 to 1 onto -1.2 to
    // 1.2, so 0.75 becomes 0.6 and values near either end exceed full scale.
    juce::Random random(3);
    std::vector<std::vector<float>> out(channels, std::vector<float>(frames));
    for (auto& channel : out)
        for (auto& sample : channel)
            sample = 2.4f * (random.nextFloat() - 0.5f);
    return out;
}

// The framework's writer fed the whole sound from one buffer: how WAV files were written before
// they were written straight from the clip in blocks.
juce::MemoryBlock writtenFromOneBuffer(const AudioClip& clip, int bits)
{
    const auto channels = static_cast<int>(clip.getNumChannels());
    const auto frames = static_cast<int>(clip.getNumFrames());
    juce::AudioBuffer<float> buffer(channels, frames);
    for (int c = 0; c < channels; ++c)
        buffer.copyFrom(c, 0, clip.getChannel(static_cast<std::size_t>(c)).data(), frames);
    juce::MemoryBlock bytes;
    // The writer takes ownership of the stream once it is created, hence the raw new.
    auto* stream = new juce::MemoryOutputStream(bytes, false);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream, clip.getSampleRate(), static_cast<unsigned int>(channels), bits, {}, 0));
    EXPECT_NE(writer, nullptr);
    EXPECT_TRUE(writer->writeFromAudioSampleBuffer(buffer, 0, frames));
    // Destroying the writer completes the header and deletes the stream, which trims the block to
    // the bytes written; returning earlier would give an unfinished file.
    writer.reset();
    return bytes;
}

} // namespace

TEST(WavStreamWriting, WritesTheBytesOfTheWholeBufferWriterAtEveryDepthAndChannelCount)
{
    // 40001 mono frames at 24 bits make 120003 data bytes, so an odd length is covered as well as
    // an empty clip.
    for (const int bits : {16, 24, 32})
        for (const std::size_t channels : {1u, 2u})
            for (const std::size_t frames : {0u, 1u, 16384u, 40001u})
            {
                SCOPED_TRACE(::testing::Message()
                             << bits << " bits, " << channels << " channels, " << frames << " frames");
                const AudioClip clip(loudNoise(channels, frames), 44100.0);
                juce::MemoryOutputStream out;
                ASSERT_TRUE(writeWavToStream(clip, static_cast<unsigned int>(bits), out));
                EXPECT_TRUE(out.getMemoryBlock() == writtenFromOneBuffer(clip, bits));
            }
}

TEST(WavStreamWriting, BlocksOfAnySizeGiveTheSameFileAndAFailedProducerReportsFailure)
{
    const AudioClip clip(loudNoise(2, 30000), 48000.0);
    juce::MemoryOutputStream whole;
    ASSERT_TRUE(writeWavToStream(clip, 24, whole));

    juce::MemoryOutputStream blocks;
    ASSERT_TRUE(writeWavBlocksToStream(
        48000.0, 2, 24, blocks,
        [&clip](const WavBlockWriter& write)
        {
            // Blocks start at 0, 5, 15, 35 and so on, doubling in size. The last starts at 20475
            // with size 20480 and is cut to the 9525 frames left.
            for (std::size_t start = 0, size = 5; start < clip.getNumFrames(); start += size, size *= 2)
            {
                const float* channels[] = {clip.getChannel(0).data() + start, clip.getChannel(1).data() + start};
                if (!write(channels, std::min(size, clip.getNumFrames() - start)))
                    return false;
            }
            return true;
        }));
    EXPECT_TRUE(blocks.getMemoryBlock() == whole.getMemoryBlock());

    juce::MemoryOutputStream failed;
    EXPECT_FALSE(writeWavBlocksToStream(48000.0, 2, 24, failed, [](const WavBlockWriter&) { return false; }));
    juce::MemoryOutputStream refused;
    // The producer reports success here, so the false result can only come from the depth.
    EXPECT_FALSE(writeWavBlocksToStream(48000.0, 2, 12, refused, [](const WavBlockWriter&) { return true; }))
        << "a depth the format does not write";
}
