/*
 * Tests the presenters that move playback markers over the gesture editor's views. None of them
 * waits for a change of the player: on each clock tick they read its state and push to the marker,
 * so a test sets the player, ticks and then looks. A marker shows while the player is playing or
 * its playhead is away from 0, which is how a pause differs from a stop. The path and stereo
 * markers also depend on the gesture's curves, and the stereo pair on the sound's channels as
 * well.
 */
#include "core/model/DefaultNodeLists.h"
#include "core/model/RoomModel.h"
#include "core/values/Value.h"
#include "logic/gesture_editor/MotionPlayheadPresenter.h"
#include "logic/gesture_editor/PlayheadPresenter.h"
#include "logic/gesture_editor/StereoPlayheadPresenter.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakePlayhead.h"
#include "tests/fakes/FakeStereoPlayhead.h"
#include "tests/fakes/FakeTransportPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace qv::orvela::core;
using qv::orvela::test::CoreJsonSerializer;
using qv::orvela::test::FakeClock;
using qv::orvela::testing::FakePlayhead;
using qv::orvela::testing::FakeStereoPlayhead;
using qv::orvela::testing::FakeTransportPlayer;

namespace
{

// The top view's path marker and the motion view's line, driven by one player, as the gesture
// editor builds them.
struct PathAndTimeMarkers
{
    // Each presenter has a clock of its own, and the raw pointers are saved before ownership moves
    // away. Both presenters read the same player, so one change of it reaches both markers.
    PathAndTimeMarkers()
    {
        auto ownedPath = std::make_unique<FakePlayhead>();
        auto ownedPathClock = std::make_unique<FakeClock>();
        auto ownedTime = std::make_unique<FakePlayhead>();
        auto ownedTimeClock = std::make_unique<FakeClock>();
        pathMarker = ownedPath.get();
        pathClock = ownedPathClock.get();
        timeLine = ownedTime.get();
        timeClock = ownedTimeClock.get();
        pathPresenter =
            std::make_unique<PlayheadPresenter>(std::move(ownedPath), std::move(ownedPathClock), player, motion);
        timePresenter =
            std::make_unique<MotionPlayheadPresenter>(std::move(ownedTime), std::move(ownedTimeClock), player);
    }

    // Ticks both clocks, so the two markers are compared at the same playhead.
    void tick()
    {
        pathClock->tick();
        timeClock->tick();
    }

    // The player and the motion curve are declared before the presenters, which read them on each
    // tick, and so are destroyed after them.
    FakeTransportPlayer player;
    Value<std::vector<MotionNode>> motion{makeDefaultMotion()};
    FakePlayhead* pathMarker = nullptr;
    FakeClock* pathClock = nullptr;
    FakePlayhead* timeLine = nullptr;
    FakeClock* timeClock = nullptr;
    std::unique_ptr<PlayheadPresenter> pathPresenter;
    std::unique_ptr<MotionPlayheadPresenter> timePresenter;
};

// A 10 x 4 x 10 m room with one gesture on its default path, (0, 0, -0.5), and the gesture
// editor's stereo markers on it.
struct StereoFixture
{
    StereoFixture()
    {
        room.getWidth().set(10.0f);
        room.getHeight().set(4.0f);
        room.getDepth().set(10.0f);
        room.addGesture("Bee", 60);
        room.addSample({"stereo.wav", 48000.0f, "stereo.wav", 2});
        room.addSample({"mono.wav", 48000.0f, "mono.wav", 1});
        gesture().getSoundfile().set("stereo.wav");
        // A constant 90 degrees makes the expected angle independent of where the playhead stands.
        gesture().getStereoWidth().set({{0.0f, 90.0f}, {1.0f, 90.0f}});

        auto owned = std::make_unique<FakeStereoPlayhead>();
        auto ownedClock = std::make_unique<FakeClock>();
        markers = owned.get();
        clock = ownedClock.get();
        // The room, sound and width are set up first, because the presenter already decides at
        // construction whether to show the markers.
        presenter =
            std::make_unique<StereoPlayheadPresenter>(std::move(owned), std::move(ownedClock), player, gesture(), room);
    }

    Gesture& gesture() { return room.getGesture(0); }

    RoomModel room{std::make_unique<CoreJsonSerializer>()};
    FakeTransportPlayer player;
    FakeStereoPlayhead* markers = nullptr;
    FakeClock* clock = nullptr;
    std::unique_ptr<StereoPlayheadPresenter> presenter;
};

} // namespace

TEST(PlayheadPresenter, StoppedPlayerAtTheStartShowsNoMarkers)
{
    PathAndTimeMarkers markers;
    EXPECT_FALSE(markers.pathMarker->isVisible());
    EXPECT_FALSE(markers.timeLine->isVisible());
    // The one call comes from construction, so the markers are hidden before any clock has ticked.
    EXPECT_EQ(markers.pathMarker->getVisibleCalls().size(), 1u);
    EXPECT_EQ(markers.timeLine->getVisibleCalls().size(), 1u);
}

TEST(PlayheadPresenter, PathMarkerFollowsTheMotionCurveWhileTheTimeLineMovesOn)
{
    PathAndTimeMarkers markers;
    // The curve stays at path position 0 for the first half of the time and covers the whole path
    // in the second half.
    markers.motion.set({{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}});
    markers.player.playing = true;

    for (const float playhead : {0.1f, 0.25f, 0.5f})
    {
        markers.player.playhead = playhead;
        markers.tick();
        EXPECT_FLOAT_EQ(markers.pathMarker->getPosition(), 0.0f) << playhead;
        EXPECT_FLOAT_EQ(markers.timeLine->getPosition(), playhead);
        EXPECT_TRUE(markers.pathMarker->isVisible());
        EXPECT_TRUE(markers.timeLine->isVisible());
    }
    markers.player.playhead = 0.75f;
    markers.tick();
    // 0.75 is halfway between the nodes at 0.5 and 1, so the path marker is halfway between 0 and
    // 1. The time line ignores the curve and stays at 0.75.
    EXPECT_FLOAT_EQ(markers.pathMarker->getPosition(), 0.5f);
    EXPECT_FLOAT_EQ(markers.timeLine->getPosition(), 0.75f);
}

TEST(PlayheadPresenter, PauseKeepsTheMarkersWhereTheyAreAndStopHidesThem)
{
    PathAndTimeMarkers markers;
    markers.player.playing = true;
    markers.player.playhead = 0.4f;
    markers.tick();

    markers.player.playing = false; // paused
    markers.tick();
    EXPECT_TRUE(markers.pathMarker->isVisible());
    EXPECT_TRUE(markers.timeLine->isVisible());
    // The default motion curve maps time 0.4 to path position 0.4, so both markers agree here.
    EXPECT_FLOAT_EQ(markers.pathMarker->getPosition(), 0.4f);

    // The playhead at 0 together with a stopped player is what hides the markers; the pause above
    // had only the second of the two.
    markers.player.playhead = 0.0f; // stopped and rewound
    markers.tick();
    EXPECT_FALSE(markers.pathMarker->isVisible());
    EXPECT_FALSE(markers.timeLine->isVisible());
}

TEST(PlayheadPresenter, PlayingFromTheVeryStartIsShown)
{
    PathAndTimeMarkers markers;
    // The playhead is left at its start, so playing alone has to be enough to show the markers.
    markers.player.playing = true;
    markers.tick();
    EXPECT_TRUE(markers.pathMarker->isVisible());
    EXPECT_TRUE(markers.timeLine->isVisible());
}

TEST(PlayheadPresenter, PushesOnEveryTickWithoutComparing)
{
    PathAndTimeMarkers markers;
    markers.tick();
    markers.tick();
    // One push from construction and one for each of the two ticks, although the position never
    // changed.
    EXPECT_EQ(markers.pathMarker->getPositionCalls().size(), 3u);
    EXPECT_EQ(markers.timeLine->getPositionCalls().size(), 3u);
}

TEST(StereoPlayheadPresenter, NinetyDegreesTurnsTheMarkersFortyFiveDegreesToEitherSide)
{
    StereoFixture f;
    f.player.playing = true;
    f.player.playhead = 0.5f;
    f.clock->tick();

    ASSERT_TRUE(f.markers->isVisible());
    ASSERT_FALSE(f.markers->getPositionCalls().empty());
    const auto [left, right] = f.markers->getPositionCalls().back();
    // The path point is 2.5 m ahead; each marker keeps that distance, 45 degrees off to its side,
    // given back in room-normalised coordinates of the 10 x 10 m footprint.
    const float offset = 0.5f * std::sqrt(0.5f);
    EXPECT_NEAR(left.x, -offset, 1e-4f);
    EXPECT_NEAR(left.z, -offset, 1e-4f);
    EXPECT_NEAR(right.x, offset, 1e-4f);
    EXPECT_NEAR(right.z, -offset, 1e-4f);
    EXPECT_NEAR(left.y, 0.0f, 1e-6f);
}

TEST(StereoPlayheadPresenter, ShownOnlyForAStereoSoundWithAWidth)
{
    StereoFixture f;
    f.player.playing = true;
    f.player.playhead = 0.3f;
    f.clock->tick();
    EXPECT_TRUE(f.markers->isVisible());

    // The width is still 90 degrees, so the mono sound alone must hide the markers. The tick is
    // needed, as they are not updated by the change itself.
    f.gesture().getSoundfile().set("mono.wav");
    f.clock->tick();
    EXPECT_FALSE(f.markers->isVisible());

    f.gesture().getSoundfile().set("stereo.wav");
    f.gesture().getStereoWidth().set(makeDefaultStereoWidth()); // zero throughout
    f.clock->tick();
    EXPECT_FALSE(f.markers->isVisible());

    // NaN is not equal to zero, so this curve does not count as zero throughout, although its
    // first node is 0.
    f.gesture().getStereoWidth().set({{0.0f, 0.0f}, {1.0f, std::numeric_limits<float>::quiet_NaN()}});
    f.clock->tick();
    EXPECT_TRUE(f.markers->isVisible());
}

TEST(StereoPlayheadPresenter, PauseKeepsTheMarkersAndStopHidesThem)
{
    StereoFixture f;
    EXPECT_FALSE(f.markers->isVisible());
    // While the markers are hidden at the start, no position is pushed either; the first one comes
    // once they are shown.
    EXPECT_TRUE(f.markers->getPositionCalls().empty());

    f.player.playing = true;
    f.player.playhead = 0.6f;
    f.clock->tick();
    // The playhead stays at 0.6, so this is a pause and the markers remain. Setting it to 0 below
    // turns the pause into a stop.
    f.player.playing = false;
    f.clock->tick();
    EXPECT_TRUE(f.markers->isVisible());

    f.player.playhead = 0.0f;
    f.clock->tick();
    EXPECT_FALSE(f.markers->isVisible());
}
