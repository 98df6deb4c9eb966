/*
 * Checks the presenter behind the trim dialog's play button together with the real preview and
 * draft. A click goes from the button through the presenter to the preview, which cuts the excerpt
 * and swaps it into the player, and only then may playback start. The playing state comes back the
 * other way, read from the player on each clock tick. Hiding the dialog or tracking another
 * gesture stops playback. The rule behind most cases is that an excerpt left in the player from an
 * earlier cut must not be played for the current selection.
 */
#include "logic/trim/TrimPreviewPresenter.h"

#include "core/editing/ITrimPreview.h"
#include "core/editing/TrimDraft.h"
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/ports/IAudioDecoder.h"
#include "core/ports/ISamplePlayer.h"
#include "core/rendering/IClipRetirement.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/FakeButton.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeSelectedGestureTracker.h"
#include "tests/fakes/ListenerCountingValue.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace qv::orvela::core;
using namespace qv::orvela::testing;
using qv::orvela::test::FakeClock;

namespace
{

const std::string kPreviewRoom = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";
// Built from the room id above, which must stay first: objects in one source file are initialised
// in order of definition.
const std::string kPreviewPathA = "/rooms/" + kPreviewRoom + "/samples/a.wav";
const std::string kPreviewPathB = "/rooms/" + kPreviewRoom + "/samples/b.wav";

// The engine's trim preview player: commands are recorded, what the audio thread reports is set
// by the test, and a full command ring can be simulated for clip swaps.
class PreviewPlayer : public ISamplePlayer
{
public:
    bool setBinauralClip(const AudioClip* newClip) override
    {
        // Returning before the assignment keeps the old clip, as a swap that never arrived would.
        if (dropSwaps)
            return false;
        clip = newClip;
        return true;
    }
    bool setDryClip(const AudioClip*) override { return true; }
    void startAt(std::size_t) override {}
    void play() override
    {
        ++playCount;
        // Stores the clip at the moment of playing, because a later swap changes the current one.
        playedClips.push_back(clip);
    }
    void togglePlay() override {}
    void stopAt(std::size_t) override {}
    void stop() override { ++stopCount; }
    bool isPlaying() const override { return playing; }
    float getPlayhead() const override { return 0.0f; }

    bool dropSwaps = false;
    // Not changed by play(). A test that needs the player to be running must set it, or the next
    // click counts as another start.
    bool playing = false;
    const AudioClip* clip = nullptr;
    std::vector<const AudioClip*> playedClips;
    int playCount = 0;
    int stopCount = 0;
};

// Keeps replaced excerpts alive, so raw pointers that tests saved or the player recorded stay
// valid and distinct.
class KeepingRetirement : public IClipRetirement
{
public:
    void retire(std::shared_ptr<const AudioClip> clip) override
    {
        if (clip)
            kept.push_back(std::move(clip));
    }
    std::vector<std::shared_ptr<const AudioClip>> kept;
};

// Reads the rig's own map by reference, so erasing or adding an entry during a test makes a file
// vanish or appear for the next decode.
class PreviewMapDecoder : public IAudioDecoder
{
public:
    explicit PreviewMapDecoder(const std::map<std::string, AudioClip>& files) : files(files) {}
    std::optional<AudioClip> decode(const std::string& path) override
    {
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional<AudioClip>(found->second);
    }

private:
    const std::map<std::string, AudioClip>& files;
};

// The constant value marks the source: an excerpt with samples of -0.25 can only come from b, one
// with 0.5 only from a.
AudioClip constantClip(std::size_t frames, float sample)
{
    return AudioClip({std::vector<float>(frames, sample)}, 48000.0);
}

// The trim dialog's preview as the editor builds it: the real draft and preview on a fake
// player, tracker and decoder.
struct PreviewRig
{
    PreviewRig()
    {
        files.emplace(kPreviewPathA, constantClip(4800, 0.5f));
        files.emplace(kPreviewPathB, constantClip(9600, -0.25f));
        // Done before the preview and the presenter are built, so both start with gesture a
        // tracked.
        tracker.set(&gestureA, kPreviewRoom, kPreviewPathA);
        preview =
            Factory().createTrimPreview(std::make_unique<PreviewMapDecoder>(files), player, retirement, tracker, draft);

        auto button = std::make_unique<FakeButton>();
        auto tickClock = std::make_unique<FakeClock>();
        // Starts as true, so the rig behaves like a dialog that is already open.
        auto visibility = std::make_unique<ListenerCountingValue<bool>>(true);
        playButton = button.get();
        clock = tickClock.get();
        dialogVisible = visibility.get();
        presenter = Factory().createTrimPreviewPresenter(std::move(button), std::move(tickClock), std::move(visibility),
                                                         player, *preview, tracker);
    }

    ~PreviewRig()
    {
        // The presenter uses the preview, and both use the player, tracker and draft, so they go
        // in this order. A test may have reset either already, since resetting an empty pointer
        // does nothing.
        presenter.reset();
        preview.reset();
    }

    std::map<std::string, AudioClip> files;
    Gesture gestureA{"a", 60};
    Gesture gestureB{"b", 62};
    PreviewPlayer player;
    KeepingRetirement retirement;
    FakeSelectedGestureTracker tracker;
    TrimDraft draft;
    std::unique_ptr<ITrimPreview> preview;
    FakeButton* playButton = nullptr;
    FakeClock* clock = nullptr;
    ListenerCountingValue<bool>* dialogVisible = nullptr;
    std::unique_ptr<IPresenter> presenter;
};

} // namespace

TEST(TrimPreviewPresenter, PlayCutsTheSelectionAndPlaysItThenStops)
{
    PreviewRig rig;
    rig.draft.setTrim(0.25f, 0.75f);
    rig.playButton->click();

    ASSERT_NE(rig.player.clip, nullptr);
    // Half of a's 4800 frames, which is 0.05 s at 48000 per second.
    EXPECT_EQ(rig.player.clip->getNumFrames(), 2400u);
    EXPECT_EQ(rig.player.playCount, 1);
    EXPECT_EQ(rig.player.playedClips.back(), rig.player.clip);
    EXPECT_FLOAT_EQ(rig.preview->getPreviewDuration().get(), 0.05f);

    rig.player.playing = true; // the audio thread reports it playing
    rig.playButton->click();
    EXPECT_EQ(rig.player.stopCount, 1);
    EXPECT_EQ(rig.player.playCount, 1); // no pause, no second start
}

TEST(TrimPreviewPresenter, ButtonShowsThePlayingStateOnEveryTick)
{
    PreviewRig rig;
    EXPECT_EQ(rig.playButton->getToggledCalls(), std::vector<bool>{false});
    rig.player.playing = true;
    rig.clock->tick();
    EXPECT_TRUE(rig.playButton->isToggled());
    rig.clock->tick();
    rig.player.playing = false;
    rig.clock->tick();
    // One push at construction and one per tick, even when the state has not changed, which is why
    // true appears twice.
    EXPECT_EQ(rig.playButton->getToggledCalls(), (std::vector<bool>{false, true, true, false}));
}

TEST(TrimPreviewPresenter, HidingTheDialogStopsThePreview)
{
    PreviewRig rig;
    rig.dialogVisible->set(false);
    // The stop is sent although nothing was playing. Showing the dialog again neither stops nor
    // starts anything.
    EXPECT_EQ(rig.player.stopCount, 1);
    rig.dialogVisible->set(true);
    EXPECT_EQ(rig.player.stopCount, 1);
    EXPECT_EQ(rig.player.playCount, 0);
}

TEST(TrimPreviewPresenter, AnotherGesturesExcerptIsNeverPlayed)
{
    PreviewRig rig;
    rig.playButton->click();
    const AudioClip* excerptOfA = rig.player.clip;
    ASSERT_NE(excerptOfA, nullptr);
    // Later checks count from here, so they hold whether or not the first click sent a stop of its
    // own.
    const int stopsBefore = rig.player.stopCount;

    // b's file is gone: its cut fails, and a's excerpt is still in the player.
    rig.files.erase(kPreviewPathB);
    rig.tracker.track(&rig.gestureB, kPreviewRoom, kPreviewPathB);
    EXPECT_EQ(rig.player.stopCount, stopsBefore + 1);
    // The duration described a's excerpt, so it goes back to zero with the change of gesture.
    EXPECT_FLOAT_EQ(rig.preview->getPreviewDuration().get(), 0.0f);

    rig.playButton->click();
    // Still the one start from a: the failed cut must not fall through to the clip left in the
    // player.
    EXPECT_EQ(rig.player.playCount, 1);

    // Once b's file can be read, its own excerpt is made and played.
    rig.files.emplace(kPreviewPathB, constantClip(9600, -0.25f));
    rig.playButton->click();
    EXPECT_EQ(rig.player.playCount, 2);
    ASSERT_NE(rig.player.playedClips.back(), nullptr);
    EXPECT_NE(rig.player.playedClips.back(), excerptOfA);
    // The sample value proves the source, which a pointer different from a's excerpt alone would
    // not.
    EXPECT_EQ(rig.player.playedClips.back()->getChannel(0).front(), -0.25f);
}

TEST(TrimPreviewPresenter, ExcerptThatDidNotReachThePlayerIsNotPlayed)
{
    PreviewRig rig;
    rig.playButton->click();
    rig.tracker.track(&rig.gestureB, kPreviewRoom, kPreviewPathB);

    rig.player.dropSwaps = true; // the engine's command ring is full
    rig.playButton->click();
    EXPECT_EQ(rig.player.playCount, 1);

    // Back on a, whose earlier excerpt covered the whole file. It must not be played in place of
    // the empty selection.
    rig.tracker.track(&rig.gestureA, kPreviewRoom, kPreviewPathA);
    rig.draft.setTrim(0.5f, 0.5f); // an empty selection cuts nothing
    // Swaps work again, so only the empty selection can be what prevents playback.
    rig.player.dropSwaps = false;
    rig.playButton->click();
    EXPECT_EQ(rig.player.playCount, 1);
}

TEST(TrimPreviewPresenter, WithoutATrackedGestureNothingPlays)
{
    PreviewRig rig;
    rig.tracker.track(nullptr);
    rig.playButton->click();
    EXPECT_EQ(rig.player.playCount, 0);
    EXPECT_EQ(rig.player.clip, nullptr);
}

TEST(TrimPreviewPresenter, LetsGoOfTrackerAndVisibilityWhenDestroyed)
{
    PreviewRig rig;
    // The preview follows the tracker too, for the length of the selection.
    EXPECT_EQ(rig.tracker.getListenerCount(), 2u);
    EXPECT_EQ(rig.dialogVisible->getListenerCount(), 1u);
    EXPECT_EQ(rig.clock->getListenerCount(), 1u);
    EXPECT_EQ(rig.playButton->getListenerCount(), 1u);
    // The button, clock and visibility value were moved into the presenter, so their raw pointers
    // must not be used after this. Only the tracker, which the rig owns, can still be asked.
    rig.presenter.reset();
    EXPECT_EQ(rig.tracker.getListenerCount(), 1u);
    rig.preview.reset();
    EXPECT_EQ(rig.tracker.getListenerCount(), 0u);
}
