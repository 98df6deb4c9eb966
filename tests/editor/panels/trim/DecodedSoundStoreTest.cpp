// The editor's one store of decoded sounds: the outline the SOURCE waveform draws (exact for
// short sounds, the largest magnitude of each stretch for long ones), a file decoded once while
// it stays the same, refused exactly where the full decoder refuses it, budgets, and decoding in
// the background with requests that are never called back once cancelled or once the store is gone.
#include "tests/editor/panels/inspector/InspectorTestSupport.h"

#include "platform/AudioDecoderAdapter.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/waveform/PeakSummary.h"
#include "uicore/waveform/WaveformPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

// Its own namespace keeps this file's helpers and fixtures apart from those of the other
// test files compiled in the same batch.
namespace waveform_summary_cache_test
{

using namespace qv::orvela::test;
using qv::orvela::AudioDecoderAdapter;

namespace
{
constexpr auto outlineFrames = qv::orvela::DecodedSoundStore::outlineFrames;
using Store = qv::orvela::DecodedSoundStore;

/** A store that decodes everything at once (sync) or everything in the background. */
std::unique_ptr<Store> makeStore(bool background, std::size_t sampleBudget = Store::defaultSampleBudget,
                                 std::size_t outlineBudget = Store::defaultOutlineBudget)
{
    return std::make_unique<Store>([] { return std::make_unique<AudioDecoderAdapter>(); }, sampleBudget, outlineBudget,
                                   background ? -1 : std::numeric_limits<std::int64_t>::max());
}

class DecodedSoundStore : public ::testing::Test
{
protected:
    std::string write(const char* name, const std::vector<std::vector<float>>& channels, int bits = 32)
    {
        const auto file = home.getFolder().getChildFile(name);
        EXPECT_TRUE(writeChannelsWav(file, channels, 48000.0, bits));
        return file.getFullPathName().toStdString();
    }

    /** The outline of path, decoded now when not held; empty when it cannot be decoded. */
    std::optional<qv::orvela::core::AudioClip> outlineOf(const std::string& path)
    {
        const auto sound = cache->decodeNow(path);
        if (sound == nullptr)
            return std::nullopt;
        return *sound->outline;
    }

    TemporaryHome home;
    std::unique_ptr<Store> cache = makeStore(false);
};

/** Noise under a swelling envelope, with the given non-finite values at the given frames. */
std::vector<float> noisyChannel(int frames, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] = noise(random) * static_cast<float>(std::abs(std::sin(6.0 * i / frames)));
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

TEST_F(DecodedSoundStore, KeepsAShortSoundSampleForSample)
{
    for (const int channels : {1, 2})
        for (const int frames : {1, 1000, static_cast<int>(outlineFrames)})
        {
            SCOPED_TRACE(std::to_string(channels) + " channels, " + std::to_string(frames) + " frames");
            const auto path = write("short.wav", swellingTone(channels, frames));
            const auto summary = outlineOf(path);
            const auto decoded = AudioDecoderAdapter().decode(path);
            ASSERT_TRUE(summary && decoded);
            ASSERT_EQ(summary->getNumChannels(), decoded->getNumChannels());
            for (std::size_t c = 0; c < decoded->getNumChannels(); ++c)
                EXPECT_EQ(summary->getChannel(c), decoded->getChannel(c));
            EXPECT_EQ(summary->getSampleRate(), 48000.0);
        }
}

TEST_F(DecodedSoundStore, OutlinesALongSoundByTheLargestMagnitudeOfEachStretch)
{
    const int frames = 3 * static_cast<int>(outlineFrames) + 12345; // stretches of 3 and 4 frames
    std::vector<std::vector<float>> channels{noisyChannel(frames, 1), noisyChannel(frames, 2)};
    // A float file may hold anything; the outline skips what cannot be drawn.
    channels[0][100] = std::numeric_limits<float>::quiet_NaN();
    channels[0][5000] = std::numeric_limits<float>::infinity();
    channels[1][7] = -std::numeric_limits<float>::infinity();
    const auto path = write("long.wav", channels);

    const auto summary = outlineOf(path);
    ASSERT_TRUE(summary);
    ASSERT_EQ(summary->getNumChannels(), 2u);
    for (std::size_t c = 0; c < 2; ++c)
        EXPECT_EQ(summary->getChannel(c), literalOutline(channels[c])) << "channel " << c;
    EXPECT_DOUBLE_EQ(summary->getSampleRate(), 48000.0 * outlineFrames / frames);
}

// What the panel draws from the outline is what it would draw from the whole file but for one
// outline frame at either edge of a bar: every bar's peak lies between the peak of the bar
// narrowed by one outline frame a side and that of the bar widened by one.
TEST_F(DecodedSoundStore, GivesTheBarsTheWholeSoundGives)
{
    const int frames = 48000 * 20;
    const std::vector<float> samples = noisyChannel(frames, 7);
    const auto path = write("bars.wav", {samples}, 24);
    const auto summary = outlineOf(path);
    const auto decoded = AudioDecoderAdapter().decode(path);
    ASSERT_TRUE(summary && decoded);
    const auto& full = decoded->getChannel(0);
    const auto& outline = summary->getChannel(0);
    const qv::uicore::PeakSummary fullPeaks(full), outlinePeaks(outline);
    const double framesPerOutline = static_cast<double>(frames) / outlineFrames;
    for (const int width : {60, 259, 518, 1600})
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

TEST_F(DecodedSoundStore, ReadsAFileOnceWhileItStaysTheSame)
{
    const auto path = write("same.wav", swellingTone(2, 50000));
    const auto first = outlineOf(path);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(outlineOf(path)->getChannel(1), first->getChannel(1));
    EXPECT_EQ(cache->getDecodeCount(), 1);

    // Rewritten in place: another size, then the same size at another time.
    write("same.wav", swellingTone(1, 700));
    EXPECT_EQ(outlineOf(path)->getNumFrames(), 700u);
    EXPECT_EQ(cache->getDecodeCount(), 2);
    const auto file = juce::File(path);
    write("same.wav", std::vector<std::vector<float>>(1, std::vector<float>(700, 0.25f)));
    file.setLastModificationTime(juce::Time(file.getLastModificationTime().toMilliseconds() + 5000));
    EXPECT_EQ(outlineOf(path)->getChannel(0)[3], 0.25f);
    EXPECT_EQ(cache->getDecodeCount(), 3);

    // Replaced through a rename, as every write of this program does: same size, same time.
    const juce::File replacement(write("next.wav", std::vector<std::vector<float>>(1, std::vector<float>(700, 0.5f))));
    replacement.setLastModificationTime(file.getLastModificationTime());
    ASSERT_TRUE(replacement.moveFileTo(file));
    EXPECT_EQ(outlineOf(path)->getChannel(0)[3], 0.5f);
    EXPECT_EQ(cache->getDecodeCount(), 4);
    EXPECT_EQ(cache->getEntryCount(), 1u);

    file.deleteFile();
    EXPECT_FALSE(outlineOf(path));
    EXPECT_EQ(cache->getEntryCount(), 0u);
}

// The panel must show a sound exactly when the full decoder would have decoded it.
TEST_F(DecodedSoundStore, RefusesWhatTheDecoderRefusesAndRemembersNothingOfIt)
{
    const auto folder = home.getFolder();
    struct Case
    {
        const char* what;
        std::function<std::string()> make;
        bool readable;
    };
    const std::vector<Case> cases{
        {"no such file", [&] { return folder.getChildFile("missing.wav").getFullPathName().toStdString(); }, false},
        {"text, not sound",
         [&]
         {
             folder.getChildFile("text.wav").replaceWithText("RIFF but not really");
             return folder.getChildFile("text.wav").getFullPathName().toStdString();
         },
         false},
        {"three channels",
         [&] { return write("three.wav", std::vector<std::vector<float>>(3, std::vector<float>(10))); }, false},
        {"no frames", [&] { return write("empty.wav", std::vector<std::vector<float>>(1)); }, false},
        {"16-bit stereo", [&] { return write("pcm16.wav", swellingTone(2, 40000), 16); }, true},
        {"a header claiming more than the file holds",
         [&]
         {
             const auto path = write("cut.wav", swellingTone(1, 40000), 16);
             juce::FileOutputStream out{juce::File(path)};
             out.setPosition(out.getPosition() - 20000);
             out.truncate();
             return path;
         },
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto path = c.make();
        const auto decoded = AudioDecoderAdapter().decode(path);
        const auto summary = outlineOf(path);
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
    EXPECT_EQ(cache->getEntryCount(), 2u) << "only the two readable files";
}

TEST_F(DecodedSoundStore, DropsSamplesFirstAndOutlinesLastOverItsBudgets)
{
    // Samples of two mono sounds of 1000 frames; outlines of three.
    const auto small = makeStore(false, 2 * 1000 * sizeof(float), 3 * 1000 * sizeof(float));
    const auto a = write("a.wav", swellingTone(1, 1000));
    const auto b = write("b.wav", swellingTone(1, 1000));
    const auto c = write("c.wav", swellingTone(1, 1000));
    const auto d = write("d.wav", swellingTone(1, 1000));
    small->decodeNow(a);
    small->decodeNow(b);
    small->decodeNow(a); // a is now the most recent
    small->decodeNow(c); // over the sample budget: b's samples go, its outline stays
    EXPECT_EQ(small->getSampleBytes(), 2 * 1000 * sizeof(float));
    EXPECT_EQ(small->find(b), nullptr);
    EXPECT_NE(small->findOutline(b), nullptr);
    EXPECT_NE(small->find(a), nullptr); // looking up counts as a use: now a, b, c
    EXPECT_EQ(small->getDecodeCount(), 3);

    small->decodeNow(d); // over the outline budget too: the least recent entry, c, goes whole
    EXPECT_EQ(small->getEntryCount(), 3u);
    EXPECT_EQ(small->findOutline(c), nullptr);
    EXPECT_NE(small->findOutline(b), nullptr);
    small->decodeNow(c);
    EXPECT_EQ(small->getDecodeCount(), 5);

    const auto big = write("big.wav", swellingTone(2, 5000));
    ASSERT_NE(small->decodeNow(big), nullptr) << "a file larger than the budgets is still decoded";
    EXPECT_NE(small->find(big), nullptr) << "and kept until the next one";
    EXPECT_EQ(small->getEntryCount(), 1u);
}

TEST_F(DecodedSoundStore, DecodesALongFileInTheBackgroundOnceForEveryoneWhoAsks)
{
    const auto store = makeStore(true);
    const auto path = write("long.wav", swellingTone(2, 200000));
    Store::Request first, second;
    int firstCalls = 0, secondCalls = 0;
    EXPECT_EQ(store->acquire(path, first, [&] { ++firstCalls; }), nullptr) << "never blocks";
    EXPECT_EQ(store->acquire(path, second, [&] { ++secondCalls; }), nullptr);
    EXPECT_TRUE(first.isPending() && second.isPending());
    EXPECT_EQ(store->getPendingCount(), 1u);

    ASSERT_TRUE(qv::test::pumpUntil([&] { return firstCalls + secondCalls == 2; }));
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_FALSE(first.isPending());
    EXPECT_EQ(store->getDecodeCount(), 1);
    const auto sound = store->find(path);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->clip->getNumFrames(), 200000u);
    EXPECT_EQ(sound->outline->getNumFrames(), outlineFrames);

    Store::Request again;
    EXPECT_EQ(store->acquire(path, again, [] {}), sound) << "held: no decode";
    EXPECT_FALSE(again.isPending());

    const auto missing = home.getFolder().getChildFile("missing.wav").getFullPathName().toStdString();
    EXPECT_EQ(store->acquire(missing, again, [] {}), nullptr);
    EXPECT_FALSE(again.isPending()) << "nothing to wait for";
    const auto text = home.getFolder().getChildFile("text.wav");
    text.replaceWithText(juce::String::repeatedString("not a sound ", 1000));
    int textCalls = 0;
    store->acquire(text.getFullPathName().toStdString(), again, [&] { ++textCalls; });
    ASSERT_TRUE(qv::test::pumpUntil([&] { return textCalls == 1; })) << "a failed decode ends too";
    EXPECT_EQ(store->findOutline(text.getFullPathName().toStdString()), nullptr);
}

// The views that asked go away while the decode runs: the editor closes, another gesture is
// opened, or the whole window (and the store with it) is destroyed. None of them is called back.
TEST_F(DecodedSoundStore, NeverCallsBackARequestThatWasCancelledOrWhoseStoreIsGone)
{
    const auto one = write("one.wav", swellingTone(2, 300000));
    const auto two = write("two.wav", swellingTone(2, 300000));
    const auto three = write("three.wav", swellingTone(1, 300000));
    auto calls = std::make_shared<int>(0);
    {
        const auto store = makeStore(true);
        Store::Request cancelled, replaced, destroyed, kept;
        store->acquire(one, cancelled, [calls] { ++*calls; });
        store->acquire(two, replaced, [calls] { ++*calls; });
        store->acquire(three, replaced, [calls] { ++*calls; }); // another gesture opened: two is given up
        store->acquire(three, kept, [calls] { *calls += 100; });
        {
            Store::Request gone;
            store->acquire(one, gone, [calls] { ++*calls; });
        }
        cancelled.cancel();
        EXPECT_FALSE(cancelled.isPending());
        ASSERT_TRUE(qv::test::pumpUntil([&] { return store->getPendingCount() == 0; }));
        EXPECT_EQ(*calls, 101) << "only the two requests for three";
        EXPECT_EQ(store->getDecodeCount(), 3) << "a decode that nobody waits for is dropped or kept, never repeated";
    }
    *calls = 0;
    {
        auto store = makeStore(true);
        Store::Request a, b;
        store->acquire(one, a, [calls] { ++*calls; });
        store->acquire(two, b, [calls] { ++*calls; });
        store.reset(); // destroyed mid-decode; the requests outlive it
        EXPECT_FALSE(a.isPending());
        a.cancel();
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
    EXPECT_EQ(*calls, 0);
}

} // namespace waveform_summary_cache_test
