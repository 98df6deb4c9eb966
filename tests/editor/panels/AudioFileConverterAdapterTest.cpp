/*
 * Checks that WAV and AIFF sources become 48 kHz, 32-bit float WAV files, and that a failed
 * conversion leaves the target path as it was. The tests write a source with writeSoundFile and
 * sines, run convert on two paths in a temporary folder, then read the result back, with readInfo
 * for the header or AudioDecoderAdapter for the samples. Failures come from bad source files or
 * from a hook that makes one chosen step of the atomic write fail.
 */
#include "integration/editor/SoundFileFixtures.h"

#include "audio/resampling/ClipResampling.h"
#include "audio/resampling/ClipStreamResampler.h"
#include "editor/panels/AudioFileConverterAdapter.h"
#include "platform/AudioDecoderAdapter.h"

#include <gtest/gtest.h>

using namespace qv::orvela;
using namespace qv::orvela::test;

namespace
{

class AudioFileConverterAdapterTest : public ::testing::Test
{
protected:
    // Only names a path in the test's folder; nothing is created on disk until a test writes
    // there.
    juce::File file(const char* name) const { return home.getFolder().getChildFile(name); }

    TemporaryHome home;
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
};

} // namespace

TEST_F(AudioFileConverterAdapterTest, ConvertsImportRatesTo48kFloatWavKeepingChannelsAndDuration)
{
    struct Case
    {
        juce::AudioFormat* format;
        const char* name;
        double rate;
        int channels;
        int frames;
        // Frames scaled by 48000 / rate: 22050 frames at 44100 Hz last 0.5 s and so become 24000.
        std::size_t expectedFrames;
    };
    const std::vector<Case> cases{
        {&wav, "mono-441.wav", 44100.0, 1, 44100, 48000},
        {&aiff, "stereo-96.aiff", 96000.0, 2, 192000, 96000},
        {&aiff, "stereo-441.aif", 44100.0, 2, 22050, 24000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeSoundFile(*c.format, file(c.name), sines(c.channels, c.frames, c.rate), c.rate, 24));
        ASSERT_TRUE(
            AudioFileConverterAdapter().convert(pathOf(file(c.name)), pathOf(file("out.wav")), core::neverCancelled()));

        const auto info = readInfo(file("out.wav"));
        EXPECT_EQ(info.formatName, "WAV file");
        EXPECT_EQ(info.rate, 48000.0);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.bits, 32);
        EXPECT_TRUE(info.floatingPoint);
        EXPECT_EQ(info.frames, static_cast<juce::int64>(c.expectedFrames));

        // The 440 Hz tone is still a 440 Hz tone: a sample of the middle matches the sine at 48 kHz.
        const auto clip = AudioDecoderAdapter().decode(pathOf(file("out.wav")));
        ASSERT_TRUE(clip.has_value());
        const auto expected = sines(c.channels, static_cast<int>(c.expectedFrames), 48000.0);
        // Frames 1000 to 1099 lie inside even the shortest result of 24000, away from the ends,
        // where a resampling filter lacks neighbours on one side.
        for (std::size_t ch = 0; ch < clip->getNumChannels(); ++ch)
            for (std::size_t i = 1000; i < 1100; ++i)
                EXPECT_NEAR(clip->getChannel(ch)[i], expected[ch][i], 1.0e-3f) << "channel " << ch << " frame " << i;
    }
}

TEST_F(AudioFileConverterAdapterTest, A48kSourceIsWrittenWithTheSameSamplesAsFloat)
{
    const auto source = sines(2, 1000, 48000.0);
    ASSERT_TRUE(writeSoundFile(wav, file("in.wav"), source, 48000.0, 32));
    ASSERT_TRUE(
        AudioFileConverterAdapter().convert(pathOf(file("in.wav")), pathOf(file("out.wav")), core::neverCancelled()));
    const auto clip = AudioDecoderAdapter().decode(pathOf(file("out.wav")));
    ASSERT_TRUE(clip.has_value());
    // Exact equality, with no tolerance: at 48 kHz a pass through a resampling filter or an
    // integer format could alter the samples, and either would show here.
    EXPECT_EQ(clip->getChannel(0), source[0]);
    EXPECT_EQ(clip->getChannel(1), source[1]);
}

TEST_F(AudioFileConverterAdapterTest, AnUnreadableSourceWritesNothing)
{
    // 44.1 kHz converts in mono and stereo above, so the third channel is what gets this file
    // refused.
    ASSERT_TRUE(writeSoundFile(wav, file("three.wav"), sines(3, 100, 44100.0), 44100.0, 16));
    ASSERT_TRUE(file("empty.wav").create());
    ASSERT_TRUE(file("garbage.wav").replaceWithText("RIFF and nothing else of use"));
    for (const char* name : {"missing.wav", "three.wav", "empty.wav", "garbage.wav"})
    {
        EXPECT_FALSE(
            AudioFileConverterAdapter().convert(pathOf(file(name)), pathOf(file("out.wav")), core::neverCancelled()))
            << name;
        // out.wav does not exist beforehand, so even an empty file left by a refused conversion
        // fails this.
        EXPECT_FALSE(file("out.wav").exists()) << name;
    }
}

TEST_F(AudioFileConverterAdapterTest, AFailedWriteKeepsThePreviousTargetAndLeavesNoPartialFile)
{
    ASSERT_TRUE(writeSoundFile(wav, file("in.wav"), sines(1, 4410, 44100.0), 44100.0, 16));
    // A folder of its own keeps in.wav out of the listing below, where a leftover temporary file
    // would show as an extra name.
    ASSERT_TRUE(file("out").createDirectory());
    ASSERT_TRUE(file("out").getChildFile("target.wav").replaceWithText("previous"));
    for (const auto failing : {AtomicFileWriter::Step::Open, AtomicFileWriter::Step::Write,
                               AtomicFileWriter::Step::Flush, AtomicFileWriter::Step::Replace})
    {
        // The hook returns true at one step of the write, and the conversion must then report
        // failure.
        AudioFileConverterAdapter converter([failing](AtomicFileWriter::Step step) { return step == failing; });
        EXPECT_FALSE(converter.convert(pathOf(file("in.wav")), pathOf(file("out").getChildFile("target.wav")),
                                       core::neverCancelled()));
        EXPECT_EQ(file("out").getChildFile("target.wav").loadFileAsString(), "previous");
        EXPECT_EQ(folderContents(file("out")), std::vector<std::string>{"target.wav"});
    }
}

TEST_F(AudioFileConverterAdapterTest, TheStreamedFileHoldsTheWholeClipResampledInOneGo)
{
    // Lengths that end inside, exactly on, and one past a block of the streaming conversion.
    struct Case
    {
        juce::AudioFormat* format;
        const char* name;
        double rate;
        int channels;
        int bits;
        int frames;
    };
    const std::vector<Case> cases{
        {&wav, "long-441.wav", 44100.0, 2, 24, 50001},
        {&aiff, "block-96.aif", 96000.0, 1, 16, static_cast<int>(audio::ClipStreamResampler::blockFrames)},
        {&wav, "past-96.wav", 96000.0, 2, 32, 2 * static_cast<int>(audio::ClipStreamResampler::blockFrames) + 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeSoundFile(*c.format, file(c.name), sines(c.channels, c.frames, c.rate), c.rate, c.bits));
        ASSERT_TRUE(
            AudioFileConverterAdapter().convert(pathOf(file(c.name)), pathOf(file("out.wav")), core::neverCancelled()));
        // The source is decoded back from disk, not taken from sines, so both sides start from the
        // samples as the file rounded them to its bit depth.
        const auto source = AudioDecoderAdapter().decode(pathOf(file(c.name)));
        const auto converted = AudioDecoderAdapter().decode(pathOf(file("out.wav")));
        ASSERT_TRUE(source.has_value());
        ASSERT_TRUE(converted.has_value());
        const auto expected = audio::resampleClip(*source, 48000.0);
        ASSERT_EQ(converted->getNumChannels(), expected.getNumChannels());
        EXPECT_EQ(converted->getSampleRate(), 48000.0);
        // Samples must match exactly: filter state lost or a frame repeated at a block edge would
        // make the channels differ.
        for (std::size_t ch = 0; ch < expected.getNumChannels(); ++ch)
            EXPECT_EQ(converted->getChannel(ch), expected.getChannel(ch)) << "channel " << ch;
    }
}
