/*
 * Checks cutting a range out of a sound file, with optional fades, into a WAV that keeps the
 * source's rate, channels and bit depth. The tests write a source into a temporary folder, call
 * trim with positions and fades given as fractions of the sound, and read the target back as
 * header, samples or raw bytes. The whole sound without fades takes a separate block-by-block
 * path, so the tests of writing run both it and a faded cut, and the last test holds it against
 * the clip trimmer. Refused or failed trims must leave the old target in place.
 */
#include "integration/editor/SoundFileFixtures.h"

#include "editor/panels/AudioTrimmerAdapter.h"
#include "logic/factory/Factory.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/WavStreamWriting.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace qv::orvela;
using namespace qv::orvela::test;

namespace
{

class AudioTrimmerAdapterTest : public ::testing::Test
{
protected:
    juce::File file(const char* name) const { return home.getFolder().getChildFile(name); }

    // Both names are resolved inside the temporary folder. Leaving out the fades passes zero for
    // them, which asks for a plain cut.
    bool trim(const char* source, const char* target, float start, float end, float fadeIn = 0.0f, float fadeOut = 0.0f)
    {
        return trimmer.trim(pathOf(file(source)), pathOf(file(target)), start, end, fadeIn, fadeOut,
                            core::neverCancelled());
    }

    TemporaryHome home;
    // Declared before trimmer, which is initialised with it: members are constructed in this order
    // and destroyed in reverse, so the factory outlives the trimmer.
    core::Factory factory;
    AudioTrimmerAdapter trimmer{factory};
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
};

} // namespace

TEST_F(AudioTrimmerAdapterTest, WritesTheCutAtTheSourcesRateChannelsAndBitDepth)
{
    struct Case
    {
        juce::AudioFormat* format;
        const char* name;
        double rate;
        int channels;
        int bits;
        int frames;
        float start;
        float end;
        // Frames times the width of the range, whichever end comes first: 4800 * (0.75 - 0.25) =
        // 2400, and 4410 frames cut from 0.75 to 0.25 give 2205.
        juce::int64 expectedFrames;
    };
    const std::vector<Case> cases{
        {&wav, "stereo-24.wav", 48000.0, 2, 24, 4800, 0.25f, 0.75f, 2400},
        {&wav, "mono-32.wav", 48000.0, 1, 32, 4800, 0.0f, 1.0f, 4800},
        {&wav, "mono-16.wav", 44100.0, 1, 16, 4410, 0.75f, 0.25f, 2205}, // reversed range
        {&aiff, "stereo-24.aif", 96000.0, 2, 24, 4800, 0.0f, 0.5f, 2400},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeSoundFile(*c.format, file(c.name), sines(c.channels, c.frames, c.rate), c.rate, c.bits));
        ASSERT_TRUE(trim(c.name, "dry.wav", c.start, c.end));
        const auto info = readInfo(file("dry.wav"));
        EXPECT_EQ(info.formatName, "WAV file");
        EXPECT_EQ(info.rate, c.rate);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.bits, c.bits);
        EXPECT_EQ(info.frames, c.expectedFrames);
    }
}

TEST_F(AudioTrimmerAdapterTest, AFullRangeWithoutFadesCopiesTheSamplesAndFadesShapeThem)
{
    const auto source = sines(2, 1000, 48000.0);
    ASSERT_TRUE(writeSoundFile(wav, file("in.wav"), source, 48000.0, 32));
    ASSERT_TRUE(trim("in.wav", "copy.wav", 0.0f, 1.0f));
    const auto copy = AudioDecoderAdapter().decode(pathOf(file("copy.wav")));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->getChannel(0), source[0]);
    EXPECT_EQ(copy->getChannel(1), source[1]);

    // Of the 1000 frames, 0.1 ramps up over the first 100 and 0.2 ramps down over the last 200.
    // Frame 50 gets 50 / 100 = 0.5, frame 900 gets (1000 - 900) / 200 = 0.5, and frame 500 lies
    // between the ramps at full level.
    ASSERT_TRUE(trim("in.wav", "faded.wav", 0.0f, 1.0f, 0.1f, 0.2f));
    const auto faded = AudioDecoderAdapter().decode(pathOf(file("faded.wav")));
    ASSERT_TRUE(faded.has_value());
    EXPECT_EQ(faded->getChannel(0)[0], 0.0f);
    EXPECT_FLOAT_EQ(faded->getChannel(1)[50], source[1][50] * 0.5f);
    EXPECT_EQ(faded->getChannel(0)[500], source[0][500]);
    EXPECT_FLOAT_EQ(faded->getChannel(0)[900], source[0][900] * 0.5f);
}

TEST_F(AudioTrimmerAdapterTest, RefusalsLeaveAnExistingTargetUntouched)
{
    ASSERT_TRUE(writeSoundFile(wav, file("in.wav"), sines(1, 1000, 48000.0), 48000.0, 16));
    ASSERT_TRUE(writeSoundFile(wav, file("three.wav"), sines(3, 1000, 48000.0), 48000.0, 16));
    // A sound file with zero frames, unlike empty.wav, which has no bytes at all.
    ASSERT_TRUE(writeSoundFile(wav, file("silent.wav"), sines(1, 0, 48000.0), 48000.0, 16));
    ASSERT_TRUE(file("empty.wav").create());
    ASSERT_TRUE(file("dry.wav").replaceWithText("previous"));
    // in.wav is itself readable, so its refusal comes from start being equal to end; the other
    // rows ask for the full range and fail because of the file.
    const struct
    {
        const char* source;
        float start;
        float end;
    } cases[] = {{"in.wav", 0.5f, 0.5f},
                 {"three.wav", 0.0f, 1.0f},
                 {"silent.wav", 0.0f, 1.0f},
                 {"empty.wav", 0.0f, 1.0f},
                 {"missing.wav", 0.0f, 1.0f}};
    for (const auto& c : cases)
    {
        EXPECT_FALSE(trim(c.source, "dry.wav", c.start, c.end)) << c.source;
        EXPECT_EQ(file("dry.wav").loadFileAsString(), "previous") << c.source;
    }
}

TEST_F(AudioTrimmerAdapterTest, AFailedWriteKeepsThePreviousDryFileAndLeavesNoPartialFile)
{
    ASSERT_TRUE(writeSoundFile(wav, file("in.wav"), sines(2, 4800, 48000.0), 48000.0, 24));
    // The target sits alone in its folder, so the listing after a failure shows a leftover
    // temporary file as an extra name.
    ASSERT_TRUE(file("dry").createDirectory());
    ASSERT_TRUE(file("dry").getChildFile("old.wav").replaceWithText("previous"));
    const std::string target = pathOf(file("dry").getChildFile("old.wav"));
    // A cut with fades, and the whole sound, which is copied block by block.
    for (const float end : {0.5f, 1.0f})
        for (const auto failing : {AtomicFileWriter::Step::Open, AtomicFileWriter::Step::Write,
                                   AtomicFileWriter::Step::Flush, AtomicFileWriter::Step::Replace})
        {
            AudioTrimmerAdapter failingTrimmer(factory,
                                               [failing](AtomicFileWriter::Step step) { return step == failing; });
            // The whole sound gets no fade, as a fade would take it off the block-by-block copy
            // and leave that path untested.
            const float fade = end < 1.0f ? 0.1f : 0.0f;
            EXPECT_FALSE(
                failingTrimmer.trim(pathOf(file("in.wav")), target, 0.0f, end, fade, fade, core::neverCancelled()))
                << end;
            EXPECT_EQ(file("dry").getChildFile("old.wav").loadFileAsString(), "previous");
            EXPECT_EQ(folderContents(file("dry")), std::vector<std::string>{"old.wav"});
        }
}

// A key change or a Copy gives a dry file a second name of the same file (a hard link): a dry file
// cut again under one of them, a trim undone or a start making it anew, must leave the other name
// as it was, which only a new file renamed over the name does.
TEST_F(AudioTrimmerAdapterTest, ACutWrittenOverANameLeavesTheFilesOtherNameAsItWas)
{
    ASSERT_TRUE(writeSoundFile(wav, file("in.wav"), sines(2, 4800, 48000.0), 48000.0, 24));
    // A cut with fades, and the whole sound, which is copied block by block.
    for (const float end : {0.5f, 1.0f})
    {
        SCOPED_TRACE(end);
        // Both names go first: link() fails with EEXIST if second.wav is still there from the
        // previous pass.
        file("first.wav").deleteFile();
        file("second.wav").deleteFile();
        ASSERT_TRUE(file("first.wav").replaceWithText("the first content"));
        // From here both names refer to one inode, so writing in place through second.wav would
        // change first.wav too.
        ASSERT_EQ(::link(pathOf(file("first.wav")).c_str(), pathOf(file("second.wav")).c_str()), 0);
        const float fade = end < 1.0f ? 0.1f : 0.0f;
        ASSERT_TRUE(trim("in.wav", "second.wav", 0.0f, end, fade, fade));
        EXPECT_EQ(file("first.wav").loadFileAsString(), "the first content");
        // The old text has no channels to read, so a count of 2 shows that the cut did land under
        // this name.
        EXPECT_EQ(readInfo(file("second.wav")).channels, 2);
    }
}

TEST_F(AudioTrimmerAdapterTest, TheWholeSoundWithoutFadesIsTheFileTheClipTrimmerWouldGive)
{
    // Every import writes such a dry file; it is copied block by block and must hold the very
    // bytes of the cut made through a clip, whatever the source's format, depth and length.
    struct Source
    {
        juce::AudioFormat* format;
        const char* name;
        int channels;
        int bits;
        // long.wav has 16777217 frames, the first whole number a float cannot hold; it rounds to
        // 16777216.
        int frames;
    };
    // Past 2^24 frames the clip trimmer's single-precision count keeps one frame fewer.
    const std::vector<Source> sources{{&wav, "s16.wav", 2, 16, 40000},
                                      {&aiff, "s24.aif", 1, 24, 16385},
                                      {&wav, "s32.wav", 2, 32, 3},
                                      {&wav, "long.wav", 1, 16, (1 << 24) + 1}};
    // Three requests for the whole sound: plain, reversed, and past both ends with a negative fade
    // in. They must give the same file, so positions beyond the sound act as 0 and 1 and a
    // negative fade as none.
    const struct
    {
        float start, end, fadeIn, fadeOut;
    } ranges[] = {{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}, {-1.0f, 2.0f, -0.5f, 0.0f}};
    for (const auto& source : sources)
    {
        SCOPED_TRACE(source.name);
        ASSERT_TRUE(writeSoundFile(*source.format, file(source.name), sines(source.channels, source.frames, 48000.0),
                                   48000.0, source.bits));
        // The reference is the whole source decoded, cut through the clip trimmer and written to
        // memory at the source's depth. It is made once per source, since the three ranges must
        // match the same bytes.
        const auto decoded = AudioDecoderAdapter().decode(pathOf(file(source.name)));
        ASSERT_TRUE(decoded.has_value());
        const auto cut = factory.createClipTrimmer()->trim(*decoded, 0.0f, 1.0f, 0.0f, 0.0f);
        ASSERT_TRUE(cut.has_value());
        juce::MemoryOutputStream expected;
        ASSERT_TRUE(writeWavToStream(*cut, static_cast<unsigned int>(source.bits), expected));
        for (const auto& r : ranges)
        {
            ASSERT_TRUE(trim(source.name, "whole.wav", r.start, r.end, r.fadeIn, r.fadeOut))
                << r.start << ".." << r.end;
            juce::MemoryBlock written;
            // Loaded as raw bytes, not decoded, so a difference in the header fails as well as one
            // in the samples.
            ASSERT_TRUE(file("whole.wav").loadFileAsData(written));
            EXPECT_TRUE(written == expected.getMemoryBlock()) << r.start << ".." << r.end;
        }
    }
}
