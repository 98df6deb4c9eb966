// The per-file outline the SOURCE waveform draws: exact for short sounds, the largest magnitude
// of each stretch for long ones, read once while the file stays the same, and refused exactly
// where the full decoder refuses a file.
#include "InspectorTestSupport.h"

#include "platform/AudioDecoderAdapter.h"
#include "uicore/PeakSummary.h"
#include "uicore/WaveformPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace qv::orvela::test;
using qv::orvela::AudioDecoderAdapter;

namespace
{
constexpr auto outlineFrames = qv::orvela::WaveformSummaryCache::summaryFrames;

class WaveformSummaryCache : public ::testing::Test
{
protected:
    std::string write(const char* name, const std::vector<std::vector<float>>& channels, int bits = 32)
    {
        const auto file = home.getFolder().getChildFile(name);
        EXPECT_TRUE(writeFloatWav(file, channels, 48000.0, bits));
        return file.getFullPathName().toStdString();
    }

    TemporaryHome home;
    qv::orvela::WaveformSummaryCache cache;
};

/** Noise under a swelling envelope, with the given non-finite values at the given frames. */
std::vector<float> noisyChannel(int frames, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] =
            noise(random) * static_cast<float>(std::abs(std::sin(6.0 * i / frames)));
    return samples;
}

/** The literal outline: for each stretch, the finite sample of largest magnitude (the larger
    positive one on a tie). */
std::vector<float> literalOutline(const std::vector<float>& samples)
{
    const auto n = static_cast<std::int64_t>(samples.size());
    const auto k = static_cast<std::int64_t>(outlineFrames);
    std::vector<float> outline(outlineFrames);
    for (std::int64_t j = 0; j < k; ++j)
    {
        float lowest = 0.0f, highest = 0.0f;
        for (auto i = j * n / k; i < (j + 1) * n / k; ++i)
            if (std::isfinite(samples[static_cast<std::size_t>(i)]))
            {
                lowest = std::min(lowest, samples[static_cast<std::size_t>(i)]);
                highest = std::max(highest, samples[static_cast<std::size_t>(i)]);
            }
        outline[static_cast<std::size_t>(j)] = highest >= -lowest ? highest : lowest;
    }
    return outline;
}
} // namespace

TEST_F(WaveformSummaryCache, KeepsAShortSoundSampleForSample)
{
    for (const int channels : { 1, 2 })
        for (const int frames : { 1, 1000, static_cast<int>(outlineFrames) })
        {
            SCOPED_TRACE(std::to_string(channels) + " channels, " + std::to_string(frames) + " frames");
            const auto path = write("short.wav", swellingTone(channels, frames));
            const auto summary = cache.getSummary(path);
            const auto decoded = AudioDecoderAdapter().decode(path);
            ASSERT_TRUE(summary && decoded);
            ASSERT_EQ(summary->getNumChannels(), decoded->getNumChannels());
            for (std::size_t c = 0; c < decoded->getNumChannels(); ++c)
                EXPECT_EQ(summary->getChannel(c), decoded->getChannel(c));
            EXPECT_EQ(summary->getSampleRate(), 48000.0);
        }
}

TEST_F(WaveformSummaryCache, OutlinesALongSoundByTheLargestMagnitudeOfEachStretch)
{
    const int frames = 3 * static_cast<int>(outlineFrames) + 12345; // stretches of 3 and 4 frames
    std::vector<std::vector<float>> channels { noisyChannel(frames, 1), noisyChannel(frames, 2) };
    // A float file may hold anything; the outline skips what cannot be drawn.
    channels[0][100] = std::numeric_limits<float>::quiet_NaN();
    channels[0][5000] = std::numeric_limits<float>::infinity();
    channels[1][7] = -std::numeric_limits<float>::infinity();
    const auto path = write("long.wav", channels);

    const auto summary = cache.getSummary(path);
    ASSERT_TRUE(summary);
    ASSERT_EQ(summary->getNumChannels(), 2u);
    for (std::size_t c = 0; c < 2; ++c)
        EXPECT_EQ(summary->getChannel(c), literalOutline(channels[c])) << "channel " << c;
    EXPECT_DOUBLE_EQ(summary->getSampleRate(), 48000.0 * outlineFrames / frames);
}

// What the panel draws from the outline is what it would draw from the whole file but for one
// outline frame at either edge of a bar: every bar's peak lies between the peak of the bar
// narrowed by one outline frame a side and that of the bar widened by one.
TEST_F(WaveformSummaryCache, GivesTheBarsTheWholeSoundGives)
{
    const int frames = 48000 * 20;
    const std::vector<float> samples = noisyChannel(frames, 7);
    const auto path = write("bars.wav", { samples }, 24);
    const auto summary = cache.getSummary(path);
    const auto decoded = AudioDecoderAdapter().decode(path);
    ASSERT_TRUE(summary && decoded);
    const auto& full = decoded->getChannel(0);
    const auto& outline = summary->getChannel(0);
    const qv::uicore::PeakSummary fullPeaks(full), outlinePeaks(outline);
    const double framesPerOutline = static_cast<double>(frames) / outlineFrames;
    for (const int width : { 60, 259, 518, 1600 })
    {
        const std::int64_t bars = width / 3;
        for (std::int64_t i = 0; i < bars; ++i)
        {
            const float drawn = qv::uicore::WaveformPainter::peakOfShare(outline, outlinePeaks, i, bars);
            const auto begin = i * frames / bars, end = (i + 1) * frames / bars;
            const auto slack = static_cast<std::int64_t>(std::ceil(framesPerOutline));
            const float narrowed = fullPeaks.maxAbs(full, static_cast<std::size_t>(begin + slack),
                                                    static_cast<std::size_t>(std::max(begin + slack, end - slack)));
            const auto from = std::max<std::int64_t>(0, begin - slack);
            const auto to = std::min<std::int64_t>(frames, end + slack);
            const float widened = fullPeaks.maxAbs(full, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
            EXPECT_GE(drawn, narrowed) << "bar " << i << " of " << bars;
            EXPECT_LE(drawn, widened) << "bar " << i << " of " << bars;
        }
    }
}

TEST_F(WaveformSummaryCache, ReadsAFileOnceWhileItStaysTheSame)
{
    const auto path = write("same.wav", swellingTone(2, 50000));
    const auto first = cache.getSummary(path);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cache.getSummary(path)->getChannel(1), first->getChannel(1));
    EXPECT_EQ(cache.getReadCount(), 1);

    // Rewritten in place: another size, then the same size at another time.
    write("same.wav", swellingTone(1, 700));
    EXPECT_EQ(cache.getSummary(path)->getNumFrames(), 700u);
    EXPECT_EQ(cache.getReadCount(), 2);
    const auto file = juce::File(path);
    write("same.wav", std::vector<std::vector<float>>(1, std::vector<float>(700, 0.25f)));
    file.setLastModificationTime(juce::Time(file.getLastModificationTime().toMilliseconds() + 5000));
    EXPECT_EQ(cache.getSummary(path)->getChannel(0)[3], 0.25f);
    EXPECT_EQ(cache.getReadCount(), 3);

    // Replaced through a rename, as every write of this program does: same size, same time.
    const juce::File replacement(write("next.wav", std::vector<std::vector<float>>(1, std::vector<float>(700, 0.5f))));
    replacement.setLastModificationTime(file.getLastModificationTime());
    ASSERT_TRUE(replacement.moveFileTo(file));
    EXPECT_EQ(cache.getSummary(path)->getChannel(0)[3], 0.5f);
    EXPECT_EQ(cache.getReadCount(), 4);
    EXPECT_EQ(cache.getEntryCount(), 1u);

    file.deleteFile();
    EXPECT_FALSE(cache.getSummary(path));
    EXPECT_EQ(cache.getEntryCount(), 0u);
}

// The panel must show a sound exactly when the full decoder would have decoded it.
TEST_F(WaveformSummaryCache, RefusesWhatTheDecoderRefusesAndRemembersNothingOfIt)
{
    const auto folder = home.getFolder();
    struct Case
    {
        const char* what;
        std::function<std::string()> make;
        bool readable;
    };
    const std::vector<Case> cases {
        { "no such file", [&] { return folder.getChildFile("missing.wav").getFullPathName().toStdString(); }, false },
        { "text, not sound",
          [&] {
              folder.getChildFile("text.wav").replaceWithText("RIFF but not really");
              return folder.getChildFile("text.wav").getFullPathName().toStdString();
          },
          false },
        { "three channels",
          [&] { return write("three.wav", std::vector<std::vector<float>>(3, std::vector<float>(10))); }, false },
        { "no frames", [&] { return write("empty.wav", std::vector<std::vector<float>>(1)); }, false },
        { "16-bit stereo", [&] { return write("pcm16.wav", swellingTone(2, 40000), 16); }, true },
        { "a header claiming more than the file holds",
          [&] {
              const auto path = write("cut.wav", swellingTone(1, 40000), 16);
              juce::FileOutputStream out { juce::File(path) };
              out.setPosition(out.getPosition() - 20000);
              out.truncate();
              return path;
          },
          true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto path = c.make();
        const auto decoded = AudioDecoderAdapter().decode(path);
        const auto summary = cache.getSummary(path);
        EXPECT_EQ(decoded.has_value(), c.readable);
        EXPECT_EQ(summary.has_value(), c.readable);
        if (!decoded || !summary)
            continue;
        EXPECT_EQ(summary->getNumChannels(), decoded->getNumChannels());
        if (decoded->getNumFrames() <= outlineFrames)
        {
            EXPECT_EQ(summary->getChannel(0), decoded->getChannel(0));
        }
        else
        {
            EXPECT_EQ(summary->getChannel(0), literalOutline(decoded->getChannel(0)));
        }
    }
    EXPECT_EQ(cache.getEntryCount(), 2u) << "only the two readable files";
}

TEST_F(WaveformSummaryCache, DropsTheLeastRecentlyUsedFilesOverItsBudget)
{
    qv::orvela::WaveformSummaryCache small(2 * 1000 * sizeof(float)); // two mono sounds of 1000 frames
    const auto a = write("a.wav", swellingTone(1, 1000));
    const auto b = write("b.wav", swellingTone(1, 1000));
    const auto c = write("c.wav", swellingTone(1, 1000));
    small.getSummary(a);
    small.getSummary(b);
    small.getSummary(a); // a is now the most recent
    small.getSummary(c); // over budget: b goes
    EXPECT_EQ(small.getEntryCount(), 2u);
    EXPECT_EQ(small.getByteCount(), 2 * 1000 * sizeof(float));
    const auto reads = small.getReadCount();
    small.getSummary(a);
    small.getSummary(c);
    EXPECT_EQ(small.getReadCount(), reads);
    small.getSummary(b);
    EXPECT_EQ(small.getReadCount(), reads + 1);

    const auto big = write("big.wav", swellingTone(2, 5000));
    ASSERT_TRUE(small.getSummary(big)) << "a file larger than the budget is still shown";
    EXPECT_EQ(small.getEntryCount(), 1u) << "and kept alone until the next one";
}
