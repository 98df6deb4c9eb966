/*
 * Drives a sample player through a command queue and scheduler and checks the frames it renders,
 * the clips it gives back and the activity it reports. A test posts commands, hostBlock drains
 * them into the scheduler, and renderBlock applies those due in the next 256 frames, renders and
 * moves the scheduler on. No posted command takes effect before the next hostBlock; further
 * renderBlock calls play the rest of the same host block. Constant and ramp clips let a sample's
 * value show which clip frame sounds and at what gain. The final test checks the three-band
 * equalizer alone.
 */
#include "audio/players/SamplePlayer.h"
#include "audio/engine/CommandScheduler.h"
#include "audio/engine/PlaybackActivity.h"
#include "audio/engine/PlayerCommandTable.h"
#include "audio/players/ThreeBandEqualizer.h"
#include "dsp/factory/Factory.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace
{
using qv::dsp::BufferView;
using qv::orvela::audio::applyPlayerCommand;
using qv::orvela::audio::CommandScheduler;
using qv::orvela::audio::EngineCommand;
using qv::orvela::audio::EngineCommandCode;
using qv::orvela::audio::EngineCommandQueue;
using qv::orvela::audio::PlaybackActivity;
using qv::orvela::audio::ReleasedClipRing;
using qv::orvela::audio::SamplePlayer;
using qv::orvela::audio::ThreeBandEqualizer;
using qv::orvela::core::AudioClip;
using qv::testing::AllocationCounter;

// Length of one sub-block. The frame numbers in the tests are worked out from 256, so changing it
// means working them out again.
constexpr std::size_t kPlayerBlock = 256;

// Copy of one sub-block's output. Empty vectors mean that the player returned no channels, which
// is not the same as a block of zeros. sounded() looks at the main output only; tests check
// sendLeft for the send.
struct Block
{
    std::vector<float> left, right, sendLeft, sendRight;
    bool sounded() const { return !left.empty(); }
};

// Frame i holds (i + 1) * scale, so even frame 0 differs from silence and a value gives its frame
// away: 0.257 at the default scale is frame 256.
std::vector<float> ramp(std::size_t frames, float scale = 0.001f)
{
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(i + 1) * scale;
    return samples;
}

std::vector<float> sineAt(std::size_t frames, double frequency, double rate = 48000.0)
{
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * i / rate));
    return samples;
}

// Gives 0 for an empty vector too, so a test that expects a silent send must first check that
// there is one.
double peakFrom(const std::vector<float>& samples, std::size_t from)
{
    double peak = 0.0;
    for (std::size_t i = from; i < samples.size(); ++i)
        peak = std::max(peak, std::fabs(static_cast<double>(samples[i])));
    return peak;
}

// One player wired to its own ring and scheduler, driven the way the engine drives it: drain at
// the start of a host block, then per sub-block dispatch the due commands and render.
class SamplePlayerTest : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse: the scheduler is made from the
    // queue, and the player from the queue, the ring, the factory and the activity, so it comes
    // last.
    qv::dsp::Factory factory;
    EngineCommandQueue queue;
    ReleasedClipRing released;
    CommandScheduler scheduler{queue};
    PlaybackActivity activity{10};
    SamplePlayer player{48000.0, kPlayerBlock, queue, released, 7, factory, &activity};

    Block renderBlock()
    {
        // A command due inside this sub-block is applied before rendering; the player itself
        // places it at its frame.
        while (auto command = scheduler.popDue(kPlayerBlock))
            applyPlayerCommand(player, *command);
        const BufferView out = player.render(kPlayerBlock);
        const BufferView send = player.getSendOutput();
        // Advanced only after rendering and by the same number of frames, so that due frames stay
        // in step with what has been played.
        scheduler.advance(kPlayerBlock);
        Block result;
        if (out.numChannels > 0)
        {
            // Copied so that a test can keep several blocks and compare them after later renders.
            result.left.assign(out.channels[0], out.channels[0] + out.numFrames);
            result.right.assign(out.channels[1], out.channels[1] + out.numFrames);
        }
        if (send.numChannels > 0)
        {
            result.sendLeft.assign(send.channels[0], send.channels[0] + send.numFrames);
            result.sendRight.assign(send.channels[1], send.channels[1] + send.numFrames);
        }
        return result;
    }

    // The engine's per-block work alone, without copying the output (for allocation counting).
    void processHostBlockInPlace()
    {
        scheduler.drain(0);
        while (auto command = scheduler.popDue(kPlayerBlock))
            applyPlayerCommand(player, *command);
        player.render(kPlayerBlock);
        player.getSendOutput();
        scheduler.advance(kPlayerBlock);
    }

    // A new host block: the posted commands enter the scheduler.
    Block hostBlock()
    {
        // Offsets given to startAt and stopAt count from the sub-block rendered right after this
        // drain.
        scheduler.drain(0);
        return renderBlock();
    }

    // Posts the addresses of the clips; the player takes them at the next hostBlock. The clips
    // must outlive the rendering that reads them. A failed assertion here ends load, not the test
    // that called it.
    void load(const AudioClip& binaural, const AudioClip* dry = nullptr)
    {
        ASSERT_TRUE(player.setBinauralClip(&binaural));
        if (dry != nullptr)
        {
            ASSERT_TRUE(player.setDryClip(dry));
        }
    }
};

TEST_F(SamplePlayerTest, StartsAtTheDueFrameInsideItsSubBlockAndStopsAtTheClipEnd)
{
    // 1000 frames from frame 100 on end at frame 1100, which is inside the fifth sub-block (1024
    // to 1279).
    const AudioClip clip({ramp(1000)}, 48000.0);
    load(clip);
    player.startAt(100);

    std::vector<Block> blocks;
    blocks.push_back(hostBlock());
    for (int i = 0; i < 4; ++i)
        blocks.push_back(renderBlock());

    const Block& first = blocks[0];
    ASSERT_TRUE(first.sounded());
    for (std::size_t i = 0; i < 100; ++i)
        ASSERT_EQ(first.left[i], 0.0f) << "frame " << i;
    for (std::size_t i = 100; i < kPlayerBlock; ++i)
        ASSERT_NEAR(first.left[i], (i - 100 + 1) * 0.001f, 3e-5f) << "frame " << i;
    // The fifth sub-block opens at frame 1024, 924 frames into the clip, where the ramp holds
    // 0.925.
    EXPECT_NEAR(blocks[4].left[0], (4 * 256 - 100 + 1) * 0.001f, 3e-5f);
    EXPECT_FALSE(player.isPlaying()) << "the clip ends in the fifth sub-block";
    EXPECT_EQ(player.getPlayhead(), 0.0f);
    // Once stopped, the player returns no channels at all rather than zeros.
    EXPECT_FALSE(renderBlock().sounded());
}

TEST_F(SamplePlayerTest, AFrameBeyondTheFirstSubBlockStartsInTheRightSubBlockAtTheRightOffset)
{
    const AudioClip clip({std::vector<float>(2000, 0.5f)}, 48000.0);
    load(clip);
    player.startAt(600);
    EXPECT_FALSE(hostBlock().sounded());
    EXPECT_FALSE(renderBlock().sounded());
    const Block third = renderBlock();
    ASSERT_TRUE(third.sounded());
    // Two sub-blocks cover 512 frames, so frame 600 is offset 88 of the third and offset 87 is the
    // last silent one.
    EXPECT_EQ(third.left[87], 0.0f);
    EXPECT_NEAR(third.left[88], 0.5f, 1e-6f);
}

TEST_F(SamplePlayerTest, StopFadesOverTwoHundredFortyFramesFromTheDueFrame)
{
    // A constant clip, so that each sample divided by 0.5 is the fade gain itself.
    const AudioClip clip({std::vector<float>(48000, 0.5f)}, 48000.0);
    load(clip);
    player.play();
    hostBlock();
    player.stopAt(200);
    const Block fading = hostBlock();
    const Block last = renderBlock();

    for (std::size_t i = 0; i < 200; ++i)
        ASSERT_NEAR(fading.left[i], 0.5f, 1e-6f) << "frame " << i;
    // Step k of the fade has gain (239 - k) / 240: the due frame is already one step below full
    // level and step 239 is zero. Frames 200 to 255 hold the first 56 steps.
    for (std::size_t k = 0; k < 56; ++k)
        ASSERT_NEAR(fading.left[200 + k], 0.5f * static_cast<float>(239 - k) / 240.0f, 1e-6f) << "fade step " << k;
    EXPECT_NEAR(fading.left[200], 0.5f * 239.0f / 240.0f, 1e-6f);
    // Frame i of the second sub-block is step 56 + i, so 182 is step 238, the last one above zero,
    // and 183 is step 239.
    EXPECT_NEAR(last.left[182], 0.5f * 1.0f / 240.0f, 1e-6f);
    for (std::size_t i = 183; i < kPlayerBlock; ++i)
        ASSERT_EQ(last.left[i], 0.0f) << "frame " << i;
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.getPlayhead(), 0.0f);
}

// A flood can refuse a note-on and keep its note-off: the sounding note then gets a second stop
// after its own, which must not move its fade.
TEST_F(SamplePlayerTest, OfTwoStopsOfOneNoteTheEarlierStartsTheFade)
{
    const AudioClip clip({std::vector<float>(48000, 0.5f)}, 48000.0);
    load(clip);
    // Both stops are posted before one drain, in either order of time, so the result must follow
    // the due frames and not the order of posting.
    for (const auto& [first, second] : {std::pair<std::size_t, std::size_t>{200, 230}, {230, 200}, {200, 0}})
    {
        SCOPED_TRACE(::testing::Message() << first << " then " << second);
        player.startAt(0);
        hostBlock();
        player.stopAt(first);
        player.stopAt(second);
        const Block fading = hostBlock();
        const std::size_t fadeStart = std::min(first, second);
        EXPECT_NEAR(fading.left[fadeStart], 0.5f * 239.0f / 240.0f, 1e-6f);
        EXPECT_NEAR(fading.left[fadeStart + 20], 0.5f * 219.0f / 240.0f, 1e-6f);
        // The latest fade starts at 200 and reaches zero at frame 439, so two sub-blocks leave the
        // player silent for the next pair.
        renderBlock();
        EXPECT_FALSE(player.isPlaying());
    }
}

TEST_F(SamplePlayerTest, TransportCommandsRestartPauseAndResumeAsAMusicianExpects)
{
    const AudioClip clip({ramp(4000)}, 48000.0);
    load(clip);
    player.play();
    hostBlock();
    // Two sub-blocks put the old note at clip frame 512, whose ramp value is 0.513.
    hostBlock();

    // Stop then Play in one sub-block: a restart from frame 0 at full level, while the old note
    // (clip frame 512 on) fades out over 240 frames beside it.
    player.stop();
    player.play();
    Block restarted = hostBlock();
    EXPECT_NEAR(restarted.left[0], 0.001f + 0.513f * 239.0f / 240.0f, 3e-5f);
    EXPECT_NEAR(restarted.left[100], 0.101f + 0.613f * 139.0f / 240.0f, 3e-5f);
    // The old note's fade reached zero at step 239, so frame 255 holds the new note alone.
    EXPECT_NEAR(restarted.left[255], 0.256f, 3e-5f);

    // TogglePlay pauses at once, without a fade, and resumes at the same frame.
    player.togglePlay();
    EXPECT_FALSE(hostBlock().sounded());
    EXPECT_FALSE(player.isPlaying());
    // The restarted note played 256 of its 4000 frames before the pause, so the playhead must stay
    // at 0.064.
    EXPECT_NEAR(player.getPlayhead(), 256.0f / 4000.0f, 1e-6f);
    player.togglePlay();
    const Block resumed = hostBlock();
    // Clip frame 256 holds 0.257; a resume that rewound would give 0.001.
    EXPECT_NEAR(resumed.left[0], 0.257f, 3e-5f);

    // Stop on a paused player rewinds it.
    player.togglePlay();
    player.stop();
    hostBlock();
    EXPECT_EQ(player.getPlayhead(), 0.0f);
}

TEST_F(SamplePlayerTest, ARePressedKeyFadesTheOldNoteOutWhileTheNewOneStarts)
{
    const AudioClip binaural({std::vector<float>(48000, 0.5f)}, 48000.0);
    const AudioClip dry({std::vector<float>(48000, 0.25f)}, 48000.0);
    load(binaural, &dry);
    ASSERT_TRUE(player.setSendLevel(1.0f));
    player.startAt(0);
    hostBlock();
    hostBlock();

    // The key again at frame 100: the old note holds until then and fades over the next 240
    // frames (on the send too), as after a note-off; the new note starts at full level.
    player.startAt(100);
    const Block first = hostBlock();
    const Block second = renderBlock();
    auto fade = [](std::size_t step) { return static_cast<float>(239 - step) / 240.0f; };
    for (std::size_t i = 0; i < 100; ++i)
        ASSERT_NEAR(first.left[i], 0.5f, 1e-6f) << "frame " << i;
    for (std::size_t i = 100; i < kPlayerBlock; ++i)
    {
        // Both notes play the same constant, so the sum is the new note at full level plus the old
        // one's fade: about 0.998 at frame 100.
        ASSERT_NEAR(first.left[i], 0.5f + 0.5f * fade(i - 100), 3e-5f) << "frame " << i;
        ASSERT_NEAR(first.sendRight[i], 0.25f + 0.25f * fade(i - 100), 3e-5f) << "frame " << i;
    }
    // 156 fade steps went by in the first sub-block (100 to 255), so this one begins at step 156
    // and reaches step 239 at frame 83.
    for (std::size_t i = 0; i < 84; ++i)
        ASSERT_NEAR(second.left[i], 0.5f + 0.5f * fade(i + 156), 3e-5f) << "frame " << i;
    for (std::size_t i = 84; i < kPlayerBlock; ++i)
        ASSERT_NEAR(second.left[i], 0.5f, 3e-5f) << "frame " << i;
    EXPECT_TRUE(player.isPlaying());
    // The playhead belongs to the new note: 512 frames rendered less the 100 before it began, so
    // 412 of 48000.
    EXPECT_NEAR(player.getPlayhead(), (2.0f * 256.0f - 100.0f) / 48000.0f, 1e-6f);
}

TEST_F(SamplePlayerTest, AKeyRePressedDuringItsReleaseFadeContinuesThatFade)
{
    const AudioClip clip({std::vector<float>(48000, 0.5f)}, 48000.0);
    load(clip);
    player.play();
    hostBlock();
    player.stopAt(200); // fades from 0.5 * 239/240 at frame 200 to 0.5 * 184/240 at frame 255
    hostBlock();
    player.startAt(50);
    const Block out = hostBlock();
    // The block before ended at step 55, so the fade goes on here with step 56, gain 183/240.
    for (std::size_t i = 0; i < 50; ++i)
        ASSERT_NEAR(out.left[i], 0.5f * static_cast<float>(183 - i) / 240.0f, 3e-5f) << "frame " << i;
    // The press at 50 adds the new note at full level without restarting the fade, which still
    // reaches zero at frame 183.
    for (std::size_t i = 50; i < 184; ++i)
        ASSERT_NEAR(out.left[i], 0.5f + 0.5f * static_cast<float>(183 - i) / 240.0f, 3e-5f) << "frame " << i;
    for (std::size_t i = 184; i < kPlayerBlock; ++i)
        ASSERT_NEAR(out.left[i], 0.5f, 3e-5f) << "frame " << i;
}

TEST_F(SamplePlayerTest, NotesFasterThanTheFadeOverlapAndANoteThatNeverSoundedLeavesNoTail)
{
    const AudioClip clip({std::vector<float>(48000, 0.5f)}, 48000.0);
    load(clip);
    player.startAt(0);
    hostBlock();

    // Three presses in one sub-block: the old note fades from 10, the note of frame 10 from 60;
    // the presses at 60 and 60 again start the same note once.
    player.startAt(10);
    // The second press at 60 replaces a note that has not yet played a frame, so it must not add a
    // fade of its own.
    player.startAt(60);
    player.startAt(60);
    const Block out = hostBlock();
    auto fade = [](std::size_t step) { return static_cast<float>(239 - step) / 240.0f; };
    EXPECT_NEAR(out.left[5], 0.5f, 1e-6f);
    EXPECT_NEAR(out.left[30], 0.5f * fade(20) + 0.5f, 3e-5f);
    // Three sounds add up: the old note at step 90, the note of frame 10 at step 40 and the note
    // of frame 60, 1.225 in all. A tail from the doubled press would add about 0.41 more.
    EXPECT_NEAR(out.left[100], 0.5f * fade(90) + 0.5f * fade(40) + 0.5f, 3e-5f);
    EXPECT_NEAR(out.left[255], 0.5f * fade(195) + 0.5f, 3e-5f) << "the first fade has ended";
    const Block next = renderBlock();
    EXPECT_NEAR(next.left[0], 0.5f * fade(196) + 0.5f, 3e-5f);
    EXPECT_NEAR(next.left[100], 0.5f, 3e-5f);
}

// The editor's clocks sleep until this count moves, so every note that begins and every sound
// that ends must move it, and nothing else may (a silent player would keep them awake).
TEST_F(SamplePlayerTest, ReportsEachNoteItBeginsAndEachEndOfItsSoundAndNothingElse)
{
    // The first number counts changes of the whole activity object, the second the notes begun by
    // player 7, the index the fixture's player was built with.
    const auto counts = [this] { return std::pair(activity.getChangeCount(), activity.getStartCount(7)); };
    using Counts = std::pair<std::uint64_t, std::uint64_t>;

    player.startAt(0);
    hostBlock();
    EXPECT_EQ(counts(), Counts(0, 0)) << "a start without a clip never sounds";

    const AudioClip clip({ramp(600)}, 48000.0);
    load(clip);
    player.startAt(100);
    hostBlock();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(counts(), Counts(1, 1));
    // The new note adds one to both counts; the old note's fade beside it is not reported as an
    // end.
    player.startAt(10); // a re-press while it sounds: a new note, and the sound goes on
    hostBlock();
    EXPECT_EQ(counts(), Counts(2, 2));
    // The note plays 246 frames of the block it starts in and the other 354 within the next two,
    // so four more sub-blocks are ample. Its end moves only the change count.
    for (int i = 0; i < 4; ++i)
        renderBlock();
    EXPECT_FALSE(player.isPlaying()) << "the clip has run out";
    EXPECT_EQ(counts(), Counts(3, 2));
    hostBlock();
    EXPECT_EQ(counts(), Counts(3, 2)) << "a stopped player reports nothing more";

    player.play();
    hostBlock();
    player.togglePlay(); // a pause ends the sound at once
    hostBlock();
    // Beginning the note and pausing it are two changes, 3 to 5, but one start.
    EXPECT_EQ(counts(), Counts(5, 3));
    player.togglePlay();
    hostBlock();
    player.stopAt(0); // a stop ends it after its fade
    hostBlock();
    renderBlock();
    EXPECT_FALSE(player.isPlaying());
    // The resume counts as a start, so the starts go from 3 to 4; resume and end together take the
    // changes from 5 to 7.
    EXPECT_EQ(counts(), Counts(7, 4));

    // A note shorter than a sub-block never shows as playing, yet it was heard.
    const AudioClip blip({ramp(50)}, 48000.0);
    load(blip);
    player.startAt(0);
    hostBlock();
    EXPECT_FALSE(player.isPlaying());
    // Start and end fall into the same sub-block and make one change, not two.
    EXPECT_EQ(counts(), Counts(8, 5));

    EXPECT_EQ(activity.getStartCount(-1), 0u);
    EXPECT_EQ(activity.getStartCount(10), 0u) << "no such player";
}

TEST_F(SamplePlayerTest, StaysSilentWithoutARenderedClipEvenWithADryClip)
{
    const AudioClip dry({std::vector<float>(1000, 0.5f)}, 48000.0);
    ASSERT_TRUE(player.setDryClip(&dry));
    ASSERT_TRUE(player.setSendLevel(1.0f));
    player.play();
    const Block out = hostBlock();
    // The rendered clip decides whether a note sounds: without it even the send has no channels,
    // though its clip and level are set.
    EXPECT_FALSE(out.sounded());
    EXPECT_TRUE(out.sendLeft.empty());
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(SamplePlayerTest, FeedsAMonoClipToBothSidesAndKeepsStereoApart)
{
    const AudioClip mono({ramp(512)}, 48000.0);
    load(mono);
    player.play();
    Block out = hostBlock();
    EXPECT_EQ(out.left, out.right);

    const AudioClip stereo({ramp(512), ramp(512, -0.001f)}, 48000.0);
    // Swapped in while the mono clip still plays. The note goes on from the new clip's first
    // frame, so left[10] is its frame 10 without another play().
    ASSERT_TRUE(player.setBinauralClip(&stereo));
    out = hostBlock();
    EXPECT_NEAR(out.left[10], 0.011f, 3e-5f);
    EXPECT_NEAR(out.right[10], -0.011f, 3e-5f);
}

TEST_F(SamplePlayerTest, SendsTheDryClipAtTheSendLevelAndTheMainOutputIgnoresIt)
{
    // The levels are chosen so that the send, 0.5 at send level 0.5, comes out at 0.25. The main
    // output holds 0.25 before and after, so it takes no part in the change.
    const AudioClip binaural({std::vector<float>(2000, 0.25f)}, 48000.0);
    const AudioClip dry({std::vector<float>(2000, 0.5f)}, 48000.0);
    load(binaural, &dry);
    player.play();
    Block out = hostBlock();
    EXPECT_NEAR(out.left[100], 0.25f, 1e-6f);
    ASSERT_FALSE(out.sendLeft.empty());
    // The send has channels here, but they hold zeros until a level is set.
    EXPECT_EQ(peakFrom(out.sendLeft, 0), 0.0) << "a new player sends nothing";

    ASSERT_TRUE(player.setSendLevel(0.5f));
    out = hostBlock();
    EXPECT_NEAR(out.left[100], 0.25f, 1e-6f);
    EXPECT_NEAR(out.sendLeft[100], 0.25f, 1e-6f);
    EXPECT_NEAR(out.sendRight[100], 0.25f, 1e-6f);
}

TEST_F(SamplePlayerTest, PlayheadFollowsTheDryClipAndHoldsAtOneDuringTheRenderedTail)
{
    const AudioClip binaural({std::vector<float>(1024, 0.1f)}, 48000.0);
    const AudioClip dry({std::vector<float>(512, 0.1f)}, 48000.0);
    load(binaural, &dry);
    player.play();
    hostBlock();
    // 256 of the dry clip's 512 frames are played; measured against the rendered clip's 1024 it
    // would be 0.25.
    EXPECT_FLOAT_EQ(player.getPlayhead(), 0.5f);
    renderBlock();
    EXPECT_FLOAT_EQ(player.getPlayhead(), 1.0f);
    // This sub-block plays frames 512 to 767 of the rendered clip, past the dry clip's end, so the
    // playhead stays at 1.
    EXPECT_TRUE(renderBlock().sounded()) << "the rendered tail plays on";
    EXPECT_FLOAT_EQ(player.getPlayhead(), 1.0f);
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(SamplePlayerTest, ClipSwapsRewindAndReportOnlyTheClipsTheyReplace)
{
    const AudioClip first({ramp(4000)}, 48000.0);
    const AudioClip second({ramp(4000, 0.002f)}, 48000.0);
    load(first);
    player.play();
    hostBlock();
    const AudioClip* releasedClip = nullptr;
    EXPECT_FALSE(released.pop(releasedClip)) << "swapping into an empty voice releases nothing";

    ASSERT_TRUE(player.setBinauralClip(&second));
    // Had the position been kept, the first sample would be frame 256 of the new ramp, 0.514.
    const Block out = hostBlock();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(out.left[0], 0.002f, 3e-5f) << "a new clip plays from its first frame";
    // The replaced clip comes back through this ring, by address and once. The clip now playing
    // does not.
    ASSERT_TRUE(released.pop(releasedClip));
    EXPECT_EQ(releasedClip, &first);
    EXPECT_FALSE(released.pop(releasedClip));
}

TEST_F(SamplePlayerTest, AClipSwapRefusedByAFullRingIsReportedAndNeverReleased)
{
    const AudioClip kept({ramp(100)}, 48000.0);
    const AudioClip dropped({ramp(100)}, 48000.0);
    load(kept);
    // Empties the queue of the load command, so that exactly capacity gain commands fit in the
    // loop below.
    hostBlock();
    for (std::size_t i = 0; i < EngineCommandQueue::capacity; ++i)
        ASSERT_TRUE(player.setGain(1.0f));
    // A false return tells the caller that the clip never entered the queue, so no release will
    // ever follow for it.
    EXPECT_FALSE(player.setBinauralClip(&dropped));
    EXPECT_FALSE(player.setDryClip(&dropped));

    for (int i = 0; i < 3; ++i)
        hostBlock();
    const AudioClip* releasedClip = nullptr;
    EXPECT_FALSE(released.pop(releasedClip)) << "the engine still holds the clip it had";
}

TEST_F(SamplePlayerTest, ACommandCodeOutsideThePlayerTableIsConsumedAndIgnored)
{
    const AudioClip clip({ramp(1000)}, 48000.0);
    load(clip);
    // Made as a valid command for player 7 and then given a code outside the table, so that the
    // code alone is the reason for refusing it.
    EngineCommand unknown = EngineCommand::make(EngineCommandCode::SetDryClip, 7);
    unknown.code = 21;
    EXPECT_FALSE(applyPlayerCommand(player, unknown));
    ASSERT_TRUE(queue.post(unknown));
    player.play();
    const Block out = hostBlock();
    EXPECT_TRUE(out.sounded()) << "the commands behind it still apply";
    // The refused command must not stay behind in the scheduler.
    EXPECT_EQ(scheduler.getPendingCount(), 0u);
}

TEST_F(SamplePlayerTest, EqualizerGainsReachBothVoicesAndSurvivePrepare)
{
    const AudioClip low({sineAt(48000, 60.0)}, 48000.0);
    // The same tone feeds the rendered and the dry voice, so both must show the same rise.
    load(low, &low);
    ASSERT_TRUE(player.setSendLevel(1.0f));
    ASSERT_TRUE(player.setLowGain(2.0f));
    // Applies the clips and the gain before prepare; otherwise the gain would still be waiting in
    // the queue and the test would not show that it survives.
    hostBlock();
    player.prepare(48000.0, kPlayerBlock, factory);
    player.play();
    Block out;
    // Only the last of the 20 sub-blocks is measured, clip frames 4864 to 5119. A 60 Hz period is
    // 800 frames, so a crest falls near frame 5000, inside it; another number of rounds could miss
    // the crest and read too low.
    for (int i = 0; i < 20; ++i)
        out = hostBlock();
    EXPECT_NEAR(peakFrom(out.left, 0), 2.0, 0.1) << "a 60 Hz tone rises by the low-shelf gain";
    EXPECT_NEAR(peakFrom(out.sendLeft, 0), 2.0, 0.1);
}

TEST_F(SamplePlayerTest, RenderingAndHandlingCommandsAllocateNothing)
{
    const AudioClip first({ramp(3000)}, 48000.0);
    const AudioClip second({ramp(3000), ramp(3000)}, 48000.0);
    load(first, &first);
    hostBlock();

    // Counting starts only after the clips are built and the first block has run, so that setup is
    // left out.
    const AllocationCounter allocations;
    for (int round = 0; round < 4; ++round)
    {
        player.startAt(37);
        ASSERT_TRUE(player.setLowGain(1.5f));
        ASSERT_TRUE(player.setMidGain(0.7f));
        ASSERT_TRUE(player.setHighGain(1.2f));
        ASSERT_TRUE(player.setGain(0.9f));
        ASSERT_TRUE(player.setSendLevel(0.3f));
        // Alternates a stereo and a mono clip so that each round really replaces the one before.
        ASSERT_TRUE(player.setBinauralClip(round % 2 == 0 ? &second : &first));
        for (int i = 0; i < 3; ++i)
            processHostBlockInPlace();
        player.stopAt(10);
        player.togglePlay();
        player.play();
        for (int i = 0; i < 3; ++i)
            processHostBlockInPlace();
        // Re-pressed keys, faster than their fades.
        for (std::size_t offset : {0u, 90u, 180u, 250u})
            player.startAt(offset);
        for (int i = 0; i < 3; ++i)
            processHostBlockInPlace();
        const AudioClip* releasedClip = nullptr;
        // Each round gives back a clip; emptying the ring here keeps releases from piling up over
        // the rounds.
        while (released.pop(releasedClip))
        {
        }
    }
    EXPECT_EQ(allocations.count(), 0u);
}

TEST(ThreeBandEqualizer, IsTransparentAtUnityGainsAndShapesEachBand)
{
    qv::dsp::Factory factory;
    ThreeBandEqualizer flat(48000.0, kPlayerBlock, factory);
    std::vector<float> noise(kPlayerBlock);
    unsigned state = 12345;
    for (float& s : noise)
    {
        state = state * 1664525u + 1013904223u;
        s = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
    }
    const BufferView out = flat.process(qv::dsp::makeMonoView(noise.data(), noise.size()));
    ASSERT_EQ(out.numFrames, kPlayerBlock);
    for (std::size_t i = 0; i < kPlayerBlock; ++i)
        ASSERT_NEAR(out.channels[0][i], noise[i], 3e-5f) << "sample " << i;

    // One case for each setter: a frequency its gain must double and one far away that must stay
    // as it was.
    struct Band
    {
        bool (ThreeBandEqualizer::*set)(float);
        double boostedHz;
        double untouchedHz;
    };
    for (const Band& band :
         {Band{&ThreeBandEqualizer::setLowGain, 40.0, 8000.0}, Band{&ThreeBandEqualizer::setMidGain, 1000.0, 30.0},
          Band{&ThreeBandEqualizer::setHighGain, 15000.0, 60.0}})
    {
        // Level of a unit sine after the equalizer. A new equalizer for each frequency keeps one
        // tone's filter memory out of the next measurement.
        auto levelAt = [&](double frequency)
        {
            ThreeBandEqualizer eq(48000.0, 4800, factory);
            (void)(eq.*band.set)(2.0f);
            auto tone = sineAt(48000, frequency);
            std::vector<float> result;
            // Ten blocks of 4800 frames, the block size the equalizer was built with; each result
            // is copied before the next call.
            for (std::size_t start = 0; start < tone.size(); start += 4800)
            {
                const BufferView view = eq.process(qv::dsp::makeMonoView(tone.data() + start, 4800));
                result.insert(result.end(), view.channels[0], view.channels[0] + view.numFrames);
            }
            double sum = 0.0;
            // Leaves out the first half second, while the filter settles. The other half holds
            // whole periods of each test frequency (15 at 30 Hz), so no partial period shifts the
            // mean.
            for (std::size_t i = 24000; i < result.size(); ++i)
                sum += static_cast<double>(result[i]) * result[i];
            // A sine of amplitude A has a mean square of A * A / 2, so doubling the mean before
            // the root gives A: 1 for an unchanged tone, 2 for a doubled one.
            return std::sqrt(2.0 * sum / static_cast<double>(result.size() - 24000));
        };
        EXPECT_NEAR(levelAt(band.boostedHz), 2.0, 0.15) << band.boostedHz << " Hz";
        EXPECT_NEAR(levelAt(band.untouchedHz), 1.0, 0.05) << band.untouchedHz << " Hz";
    }
}

} // namespace
