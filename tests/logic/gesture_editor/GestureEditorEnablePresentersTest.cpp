/*
 * Tests two presenters that switch parts of the gesture editor on and off.
 * StereoWidthTabEnablePresenter reacts to changes of the gesture's sound file, looks the sound up
 * among the room's samples and also moves the shown tab when the stereo tab is not available.
 * TrajectoryEditEnablePresenter instead reads the player on each clock tick, so a change of the
 * transport has no effect until its clock ticks.
 */
#include "core/model/RoomModel.h"
#include "core/values/Value.h"
#include "logic/gesture_editor/StereoWidthTabEnablePresenter.h"
#include "logic/gesture_editor/TrajectoryEditEnablePresenter.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeEnableable.h"
#include "tests/fakes/FakeTransportPlayer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace qv::orvela::core;
using qv::orvela::test::CoreJsonSerializer;
using qv::orvela::test::FakeClock;
using qv::orvela::testing::FakeEnableable;
using qv::orvela::testing::FakeTransportPlayer;

namespace
{

// A room with one gesture and both a mono and a stereo sound imported.
struct TabFixture
{
    explicit TabFixture(const char* soundfile, SubEditorTab shownTab) : tab(shownTab)
    {
        room.addGesture("Bee", 60);
        room.addSample({"mono.wav", 48000.0f, "mono.wav", 1});
        room.addSample({"stereo.wav", 48000.0f, "stereo.wav", 2});
        // The samples and the sound file are in place before the presenter is built, so its first
        // decision is made on complete data.
        gesture().getSoundfile().set(soundfile);
        auto owned = std::make_unique<FakeEnableable>();
        button = owned.get();
        presenter = std::make_unique<StereoWidthTabEnablePresenter>(std::move(owned), gesture(), room, tab);
    }

    Gesture& gesture() { return room.getGesture(0); }

    // The room and the tab come before the presenter, so they are still alive when it is
    // destroyed.
    RoomModel room{std::make_unique<CoreJsonSerializer>()};
    Value<SubEditorTab> tab;
    FakeEnableable* button = nullptr;
    std::unique_ptr<StereoWidthTabEnablePresenter> presenter;
};

} // namespace

TEST(StereoWidthTabEnablePresenter, OffersTheTabForAStereoSoundOnly)
{
    struct Case
    {
        const char* soundfile;
        bool enabled;
    };
    // The tab is offered only if the name belongs to a sample with two channels. An empty name and
    // one that matches no sample count as not stereo. The elevation tab is shown throughout and
    // must stay, whatever the button does.
    for (const Case c : {Case{"stereo.wav", true}, Case{"mono.wav", false}, Case{"", false}, Case{"gone.wav", false}})
    {
        TabFixture f(c.soundfile, SubEditorTab::Elevation);
        EXPECT_EQ(f.button->isEnabled(), c.enabled) << c.soundfile;
        EXPECT_EQ(f.tab.get(), SubEditorTab::Elevation) << c.soundfile;
    }
}

TEST(StereoWidthTabEnablePresenter, LoadingAMonoSoundWhileTheTabShowsMovesToTheMotionTab)
{
    TabFixture f("stereo.wav", SubEditorTab::StereoWidth);
    EXPECT_TRUE(f.button->isEnabled());
    EXPECT_EQ(f.tab.get(), SubEditorTab::StereoWidth);

    f.gesture().getSoundfile().set("mono.wav");
    EXPECT_FALSE(f.button->isEnabled());
    EXPECT_EQ(f.tab.get(), SubEditorTab::Motion);

    // The button comes back with the stereo sound, but the tab does not: leaving the stereo tab is
    // one-way, and the user's place is not restored.
    f.gesture().getSoundfile().set("stereo.wav");
    EXPECT_TRUE(f.button->isEnabled());
    EXPECT_EQ(f.tab.get(), SubEditorTab::Motion);
}

TEST(StereoWidthTabEnablePresenter, AMonoGestureMountedOnTheStereoTabLeavesItAtOnce)
{
    TabFixture f("mono.wav", SubEditorTab::StereoWidth);
    // No value changed after construction, so the move to the motion tab was made by the
    // presenter's constructor.
    EXPECT_EQ(f.tab.get(), SubEditorTab::Motion);

    // With the presenter gone, the same unsuitable combination must leave the tab alone. The
    // button died with it and is not touched again.
    f.presenter.reset();
    f.tab.set(SubEditorTab::StereoWidth);
    f.gesture().getSoundfile().set("");
    EXPECT_EQ(f.tab.get(), SubEditorTab::StereoWidth);
}

TEST(TrajectoryEditEnablePresenter, PlayingLocksAllFourViewsOnTheNextTickAndStoppingUnlocksThem)
{
    FakeTransportPlayer player;
    // Each presenter owns its view and its clock; these arrays hold borrowed pointers, which stay
    // valid as long as the presenters vector does.
    std::array<FakeEnableable*, 4> views{};
    std::array<FakeClock*, 4> clocks{};
    std::vector<std::unique_ptr<TrajectoryEditEnablePresenter>> presenters;
    for (std::size_t i = 0; i < views.size(); ++i)
    {
        auto view = std::make_unique<FakeEnableable>();
        auto clock = std::make_unique<FakeClock>();
        views[i] = view.get();
        clocks[i] = clock.get();
        presenters.push_back(
            std::make_unique<TrajectoryEditEnablePresenter>(std::move(view), std::move(clock), player));
    }
    auto tickAll = [&]
    {
        for (auto* clock : clocks)
            clock->tick();
    };

    // Starting the player alone changes nothing, so the views must still be enabled until the
    // clocks have ticked.
    player.playing = true;
    for (auto* view : views)
        EXPECT_TRUE(view->isEnabled());
    tickAll();
    for (auto* view : views)
        EXPECT_FALSE(view->isEnabled());

    player.playing = false;
    tickAll();
    // The second tick finds the player unchanged and still sets the view. The four expected calls
    // are one from construction, one while playing and two after the stop.
    tickAll();
    for (auto* view : views)
    {
        EXPECT_TRUE(view->isEnabled());
        // Set on every tick, not only on a change.
        EXPECT_EQ(view->getCalls(), (std::vector<bool>{true, false, true, true}));
    }
}
