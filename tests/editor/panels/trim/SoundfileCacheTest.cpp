#include "editor/panels/trim/SoundfileCache.h"

#include "tests/editor/panels/trim/TrimTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using qv::orvela::SoundfileCache;
using qv::orvela::test::TemporaryHome;

constexpr float kCacheNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kCacheInf = std::numeric_limits<float>::infinity();

/** Ten frames: i / 10 on the left, -i / 10 on the right. */
class TenFrameFile : public ::testing::Test
{
protected:
    TenFrameFile() { path = qv::orvela::test::writeFloatWav(home.getFolder().getChildFile("ten.wav"), channels()); }

    static std::vector<std::vector<float>> channels()
    {
        std::vector<std::vector<float>> result(2);
        for (int i = 0; i < 10; ++i)
        {
            result[0].push_back(static_cast<float>(i) / 10.0f);
            result[1].push_back(-static_cast<float>(i) / 10.0f);
        }
        return result;
    }

    TemporaryHome home;
    std::string path;
    SoundfileCache cache;
};

TEST_F(TenFrameFile, ReadRangeGivesTheFramesTheFractionsPickOnEveryChannel)
{
    struct Case
    {
        float start, end;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {0.0f, 1.0f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0.25f, 0.75f, {2, 3, 4, 5, 6}},
        {0.75f, 0.25f, {2, 3, 4, 5, 6}}, // swapped
        {0.55f, 0.56f, {5}},             // narrower than a frame: one frame
        {0.5f, 0.5f, {5}},
        {0.95f, 1.0f, {9}},
        {1.0f, 1.0f, {}},                              // at the very end: nothing
        {-3.0f, 7.0f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, // clamped
        {kCacheNaN, 0.3f, {0, 1, 2}},                  // a NaN counts as 0
        {kCacheNaN, kCacheNaN, {0}},
        {-kCacheInf, kCacheInf, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases)
    {
        const auto read = cache.readRange(path, c.start, c.end);
        ASSERT_EQ(read.size(), 2u) << c.start << ".." << c.end;
        std::vector<float> left, right;
        for (const int frame : c.frames)
        {
            left.push_back(static_cast<float>(frame) / 10.0f);
            right.push_back(-static_cast<float>(frame) / 10.0f);
        }
        EXPECT_EQ(read[0], left) << c.start << ".." << c.end;
        EXPECT_EQ(read[1], right) << c.start << ".." << c.end;
    }
}

TEST_F(TenFrameFile, DecodesAFileOnceAndKeepsItUntilAnotherPathIsAsked)
{
    ASSERT_TRUE(cache.load(path));
    EXPECT_EQ(cache.getPath(), path);
    EXPECT_EQ(cache.getNumChannels(), 2u);
    EXPECT_EQ(cache.getNumFrames(), 10);

    // Gone from disk, the file is still served from memory: it is not read again.
    ASSERT_TRUE(juce::File(path).deleteFile());
    EXPECT_TRUE(cache.load(path));
    EXPECT_EQ(cache.readRange(path, 0.0f, 1.0f).at(0).size(), 10u);

    // Another path empties the cache first; one that fails leaves it empty.
    const auto other =
        qv::orvela::test::writeFloatWav(home.getFolder().getChildFile("other.wav"), {std::vector<float>(4, 0.5f)});
    EXPECT_TRUE(cache.load(other));
    EXPECT_EQ(cache.getNumChannels(), 1u);
    EXPECT_EQ(cache.getNumFrames(), 4);
    EXPECT_FALSE(cache.load(path));
    EXPECT_TRUE(cache.getPath().empty());
    EXPECT_EQ(cache.getNumChannels(), 0u);
    EXPECT_TRUE(cache.readRange(path, 0.0f, 1.0f).empty());
    EXPECT_TRUE(cache.readOverview(path, 0.0f, 1.0f, 4).empty());
}

TEST_F(TenFrameFile, RefusesWhatIsNoSoundAndCanBeCleared)
{
    const auto text = home.getFolder().getChildFile("notes.wav");
    ASSERT_TRUE(text.replaceWithText("not a sound at all"));
    const auto empty = home.getFolder().getChildFile("empty.wav");
    qv::orvela::test::writeFloatWav(empty, {std::vector<float>()});
    for (const auto& bad :
         {text.getFullPathName().toStdString(), empty.getFullPathName().toStdString(),
          home.getFolder().getChildFile("missing.wav").getFullPathName().toStdString(), std::string()})
    {
        ASSERT_TRUE(cache.load(path));
        EXPECT_FALSE(cache.load(bad)) << bad;
        EXPECT_TRUE(cache.getPath().empty()) << bad;
        EXPECT_EQ(cache.getNumFrames(), 0) << bad;
    }
    ASSERT_TRUE(cache.load(path));
    cache.clear();
    EXPECT_TRUE(cache.getPath().empty());
    EXPECT_EQ(cache.getNumChannels(), 0u);
}

TEST(SoundfileCache, OverviewGivesThePeakOfEachShareOrTheSamplesThemselves)
{
    TemporaryHome home;
    std::vector<float> samples(1000, 0.01f);
    samples[10] = -0.25f; // a negative peak counts by its magnitude
    samples[550] = 0.5f;
    samples[999] = 1.0f; // the last frame belongs to the last share
    const auto path = qv::orvela::test::writeFloatWav(home.getFolder().getChildFile("peaks.wav"), {samples});
    SoundfileCache cache;

    const auto overview = cache.readOverview(path, 0.0f, 1.0f, 10);
    ASSERT_EQ(overview.size(), 1u);
    EXPECT_EQ(overview[0], (std::vector<float>{0.25f, 0.01f, 0.01f, 0.01f, 0.01f, 0.5f, 0.01f, 0.01f, 0.01f, 1.0f}));

    // Shares of a part: frames 500..600 in four shares of 25.
    EXPECT_EQ(cache.readOverview(path, 0.5f, 0.6f, 4).at(0), (std::vector<float>{0.01f, 0.01f, 0.5f, 0.01f}));

    // No more frames than points: the samples themselves, signs and all.
    const auto exact = cache.readOverview(path, 0.0055f, 0.0155f, 10);
    ASSERT_EQ(exact.at(0).size(), 10u);
    EXPECT_EQ(exact[0][5], -0.25f);
    EXPECT_EQ(cache.readOverview(path, 0.0f, 1.0f, 1000).at(0), samples);

    // Asked again, the same overview; for another file, that file's.
    EXPECT_EQ(cache.readOverview(path, 0.0f, 1.0f, 10), overview);
    const auto quiet =
        qv::orvela::test::writeFloatWav(home.getFolder().getChildFile("quiet.wav"), {std::vector<float>(1000, 0.125f)});
    EXPECT_EQ(cache.readOverview(quiet, 0.0f, 1.0f, 10).at(0), std::vector<float>(10, 0.125f));
}

// Above 2^24 frames a float no longer holds every frame number: single-precision range
// arithmetic read one frame past the end of the whole file and, at the very end, gave a first
// frame beyond the last one.
TEST(SoundfileCache, AClipAbove2To24FramesIsReadToItsLastFrameAndNeverPastIt)
{
    TemporaryHome home;
    constexpr std::int64_t frames = (std::int64_t{1} << 24) + 3;
    const auto path =
        qv::orvela::test::writeLongQuietWav(home.getFolder().getChildFile("long.wav"), frames, {0.5f, -0.5f, 0.25f});
    SoundfileCache cache;
    ASSERT_TRUE(cache.load(path));
    ASSERT_EQ(cache.getNumFrames(), frames);

    const auto whole = cache.readRange(path, 0.0f, 1.0f);
    ASSERT_EQ(whole.at(0).size(), static_cast<std::size_t>(frames));
    EXPECT_EQ(whole[0][frames - 3], 0.5f);
    EXPECT_EQ(whole[0][frames - 1], 0.25f);

    const float lastFloatBelowOne = std::nextafter(1.0f, 0.0f);
    EXPECT_EQ(cache.readRange(path, lastFloatBelowOne, lastFloatBelowOne).at(0), std::vector<float>{-0.5f});
    EXPECT_EQ(cache.readRange(path, lastFloatBelowOne, 1.0f).at(0), (std::vector<float>{-0.5f, 0.25f}));
    EXPECT_TRUE(cache.readRange(path, 1.0f, 1.0f).at(0).empty());
    EXPECT_EQ(cache.readOverview(path, 0.0f, 1.0f, 8).at(0).back(), 0.5f);

    struct Case
    {
        float start, end;
        std::int64_t first, last;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0, frames},
        {1.0f, 1.0f, frames, frames},
        {lastFloatBelowOne, lastFloatBelowOne, frames - 2, frames - 1},
        {0.5f, 0.5f, frames / 2, frames / 2 + 1},
    };
    for (const auto& c : cases)
    {
        const auto range = SoundfileCache::frameRangeOf(frames, c.start, c.end);
        EXPECT_EQ(range.first, c.first) << c.start << ".." << c.end;
        EXPECT_EQ(range.last, c.last) << c.start << ".." << c.end;
    }
}
} // namespace
