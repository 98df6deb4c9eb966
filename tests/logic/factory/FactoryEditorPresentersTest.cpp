/*
 * Builds the editor presenters through the factory on a real room model, with fake views, clocks
 * and players around it, and checks the state that each view received. The model and the player
 * are prepared first, because the presenters push their state while they are being created and no
 * clock is ticked afterwards. The first test covers the presenters of one gesture, including their
 * removal; the second covers the mount and the 3D feed, which work on the whole room.
 */
#include "core/factory/IPresenter.h"
#include "core/model/RoomModel.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeButton.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeElevationFrame.h"
#include "tests/fakes/FakeEnableable.h"
#include "tests/fakes/FakeGestureEditorMount.h"
#include "tests/fakes/FakeKeyedSamplePlayers.h"
#include "tests/fakes/FakeLabel.h"
#include "tests/fakes/FakeMotionReferenceLines.h"
#include "tests/fakes/FakeMotionView.h"
#include "tests/fakes/FakeMotionWaveform.h"
#include "tests/fakes/FakePlayhead.h"
#include "tests/fakes/FakeStereoPlayhead.h"
#include "tests/fakes/FakeStereoWidthAxis.h"
#include "tests/fakes/FakeStereoWidthView.h"
#include "tests/fakes/FakeTrajectoryFrame.h"
#include "tests/fakes/FakeTrajectoryView.h"
#include "tests/fakes/FakeTrajectoryVisualizer.h"
#include "tests/fakes/FakeTrajectoryWaveform.h"
#include "tests/fakes/FakeTransportPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace qv::orvela::core;
using namespace qv::orvela::testing;
using qv::orvela::test::CoreJsonSerializer;
using qv::orvela::test::FakeClock;

namespace
{

// Moves a new fake into the caller's create operation and keeps a pointer to it for the test.
template <typename Fake>
struct Kept
{
    // Must stay declared before the pointer below, which is initialised from it.
    std::unique_ptr<Fake> owned = std::make_unique<Fake>();
    // Stays valid after the owner has been moved away, because the object itself does not move. It
    // dangles once the presenter that took the fake is destroyed, so it must not be read after
    // presenters.clear().
    Fake* fake = owned.get();
};

} // namespace

// Builds every gesture editor presenter through the factory, in the order the gesture editor
// does, and checks that each one pushed its initial state.
TEST(FactoryEditorPresenters, BuildTheGestureEditorsPresentersOnOneGesture)
{
    Factory factory;
    RoomModel room(std::make_unique<CoreJsonSerializer>());
    // Set before any presenter exists, so the elevation frame can only learn of it from the
    // initial push.
    room.getHeight().set(3.0f);
    room.addGesture("Bee", 60);
    Gesture& gesture = room.getGesture(0);
    // Starts on the tab that this gesture cannot use, so that the enable presenter has a selection
    // to move away from.
    Value<SubEditorTab> tab(SubEditorTab::StereoWidth);
    FakeTransportPlayer preview;
    // The player already runs when the presenters are built. The play button, the playheads and
    // the edit lock must show that at once, without a clock tick.
    preview.playing = true;
    // Declared after the room, the tab and the player, so it is destroyed before them: the
    // presenters hold on to these and must go first.
    std::vector<std::unique_ptr<IPresenter>> presenters;

    Kept<FakeTrajectoryView> top;
    presenters.push_back(factory.createGestureTrajectoryPresenter(std::move(top.owned), gesture.getTrajectory(),
                                                                  gesture.getMotion(), gesture.getStereoWidth()));
    Kept<FakeTrajectoryWaveform> pathWaveform;
    presenters.push_back(factory.createGestureTrajectoryWaveformPresenter(std::move(pathWaveform.owned), gesture));
    Kept<FakeTrajectoryFrame> frame;
    presenters.push_back(
        factory.createTrajectoryFramePresenter(std::move(frame.owned), room.getWidth(), room.getDepth()));
    Kept<FakeElevationFrame> elevationFrame;
    presenters.push_back(factory.createElevationFramePresenter(std::move(elevationFrame.owned), room.getHeight()));
    Kept<FakeMotionView> motionView;
    presenters.push_back(factory.createGestureMotionPresenter(std::move(motionView.owned), gesture.getMotion()));
    Kept<FakeMotionWaveform> motionWaveform;
    presenters.push_back(factory.createGestureMotionWaveformPresenter(std::move(motionWaveform.owned), gesture));
    Kept<FakeMotionReferenceLines> lines;
    presenters.push_back(factory.createMotionReferenceLinesPresenter(std::move(lines.owned), gesture.getTrajectory()));
    Kept<FakePlayhead> motionLine;
    presenters.push_back(
        factory.createMotionPlayheadPresenter(std::move(motionLine.owned), std::make_unique<FakeClock>(), preview));
    Kept<FakeStereoWidthView> widthView;
    presenters.push_back(
        factory.createGestureStereoWidthPresenter(std::move(widthView.owned), gesture.getStereoWidth()));
    Kept<FakeStereoWidthAxis> axis;
    presenters.push_back(factory.createStereoWidthAxisPresenter(std::move(axis.owned), gesture.getDryDuration()));
    Kept<FakeEnableable> widthTab;
    presenters.push_back(factory.createStereoWidthTabEnablePresenter(std::move(widthTab.owned), gesture, room, tab));
    Kept<FakeEnableable> playEnable;
    presenters.push_back(factory.createPlayButtonEnablePresenter(std::move(playEnable.owned), gesture.getSoundfile()));
    Kept<FakeLabel> time;
    presenters.push_back(factory.createTransportTimePresenter(std::move(time.owned), std::make_unique<FakeClock>(),
                                                              preview, gesture.getDryDuration()));
    Kept<FakeButton> play;
    presenters.push_back(
        factory.createPlayButtonPresenter(std::move(play.owned), std::make_unique<FakeClock>(), preview));
    Kept<FakeButton> stop;
    presenters.push_back(factory.createStopButtonPresenter(std::move(stop.owned), preview));
    Kept<FakePlayhead> pathMarker;
    presenters.push_back(factory.createPlayheadPresenter(std::move(pathMarker.owned), std::make_unique<FakeClock>(),
                                                         preview, gesture.getMotion()));
    Kept<FakeStereoPlayhead> stereoMarkers;
    presenters.push_back(factory.createStereoPlayheadPresenter(std::move(stereoMarkers.owned),
                                                               std::make_unique<FakeClock>(), preview, gesture, room));
    Kept<FakeEnableable> editLock;
    presenters.push_back(
        factory.createTrajectoryEditEnablePresenter(std::move(editLock.owned), std::make_unique<FakeClock>(), preview));

    EXPECT_EQ(top.fake->getNodes(), gesture.getTrajectory().get());
    // Exactly one call: the presenter draws once on creation, not once for each value it follows.
    EXPECT_EQ(pathWaveform.fake->getCalls().size(), 1u);
    EXPECT_EQ(frame.fake->getFootprint(), std::make_pair(room.getWidth().get(), room.getDepth().get()));
    EXPECT_EQ(elevationFrame.fake->getRoomHeight(), 3.0f);
    EXPECT_EQ(motionView.fake->getNodes(), gesture.getMotion().get());
    EXPECT_EQ(motionWaveform.fake->getCallCount(), 1);
    EXPECT_EQ(lines.fake->getPositions(), (std::vector<float>{0.0f}));
    EXPECT_TRUE(motionLine.fake->isVisible());
    EXPECT_EQ(widthView.fake->getNodes(), gesture.getStereoWidth().get());
    // No clip has been set, so the dry duration is 0, and the axis gets it in a single call.
    EXPECT_EQ(axis.fake->getCalls(), (std::vector<float>{0.0f}));
    EXPECT_FALSE(widthTab.fake->isEnabled());
    // The stereo width tab is disabled for this gesture, so its presenter also moved the shared
    // selection to Motion. Otherwise the editor would stay on a tab that cannot be used.
    EXPECT_EQ(tab.get(), SubEditorTab::Motion);
    EXPECT_FALSE(playEnable.fake->isEnabled());
    // Position and length are both zero: the gesture has no dry clip yet.
    EXPECT_EQ(time.fake->getText(), "00:00.00 / 00:00.00");
    EXPECT_TRUE(play.fake->isToggled());
    // click() returns true only on an enabled button, so this shows that stop is available during
    // playback. The count below shows that the click reached the player.
    EXPECT_TRUE(stop.fake->click());
    EXPECT_EQ(preview.stopCount, 1);
    EXPECT_TRUE(pathMarker.fake->isVisible());
    // Hidden although the player runs, unlike the two playheads checked above, and told so just
    // once.
    EXPECT_EQ(stereoMarkers.fake->getVisibleCalls(), (std::vector<bool>{false}));
    // The trajectory is locked against editing while the preview plays.
    EXPECT_FALSE(editLock.fake->isEnabled());

    // Unmounting destroys them all; the gesture's values must no longer reach any of them.
    presenters.clear();
    // These changes touch values that the destroyed presenters followed. There is nothing to
    // compare afterwards: a listener left behind would be called on a dead object, which shows as
    // a crash or a memory checker's report.
    gesture.getTrajectory().set({});
    gesture.getSoundfile().set("a.wav");
    gesture.setDryClip(nullptr);
    room.getWidth().set(4.0f);
}

TEST(FactoryEditorPresenters, BuildTheMountAndThe3DFeed)
{
    Factory factory;
    RoomModel room(std::make_unique<CoreJsonSerializer>());
    room.addGesture("Bee", 60);
    FakeGestureEditorMount mount;
    // The mount and the room are passed by reference and must outlive the presenter. It mounts the
    // room's first gesture on creation, without anyone selecting one.
    auto mountPresenter = factory.createGestureEditorMountPresenter(mount, room);
    EXPECT_EQ(mount.getMounted(), &room.getGesture(0));

    FakeKeyedSamplePlayers players;
    // The player for key 60 is the one that belongs to "Bee". It is set playing before the feed
    // exists, so the feed's first push must already contain that gesture's trajectory.
    players.player(60).playing = true;
    Kept<FakeTrajectoryVisualizer> view;
    auto feed = factory.createGestureTrajectoryVisualizerPresenter(std::move(view.owned), std::make_unique<FakeClock>(),
                                                                   room, players);
    ASSERT_EQ(view.fake->getTrajectories().size(), 1u);
    EXPECT_EQ(view.fake->getTrajectories()[0].name, "Bee");
}
