/*
 * Checks how the presenter turns the room's gestures and the state of their keyed players into the
 * list of records shown by the 3D view. Each test fills a room, builds the presenter on fakes,
 * changes a player's playing flag or playhead, and ticks the clock to make the presenter look
 * again. The view keeps the last list pushed and counts the pushes, so tests can check both the
 * content and whether a push happened at all. Building already does a first refresh, so state set
 * before it shows without a tick.
 */
#include "logic/scene/GestureTrajectoryVisualizerPresenter.h"
#include "core/model/AudioClip.h"
#include "core/model/GestureColours.h"
#include "core/model/RoomModel.h"
#include "core/trajectory/TrajectoryGeometry.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeKeyedSamplePlayers.h"
#include "tests/fakes/FakeTrajectoryVisualizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace qv::orvela::core;
using qv::orvela::test::CoreJsonSerializer;
using qv::orvela::test::FakeClock;
using qv::orvela::testing::FakeKeyedSamplePlayers;
using qv::orvela::testing::FakeTrajectoryVisualizer;
using qv::orvela::testing::FakeTransportPlayer;

namespace
{

// One second at full scale (level 1), then one second of silence (level 0).
std::shared_ptr<const AudioClip> loudThenSilent(std::size_t channels = 1, float secondChannelScale = 1.0f)
{
    // 96000 samples at 48000 Hz last two seconds. Playheads are fractions of that length: 0.25
    // falls at sample 24000, in the loud half, and 0.75 at sample 72000, in the silent one.
    std::vector<std::vector<float>> data(channels, std::vector<float>(96000, 0.0f));
    for (std::size_t c = 0; c < channels; ++c)
        std::fill(data[c].begin(), data[c].begin() + 48000, c == 0 ? 1.0f : secondChannelScale);
    return std::make_shared<const AudioClip>(std::move(data), 48000.0);
}

// A 10 x 4 x 10 m room, the engine's keyed players and the 3D feed on them.
struct VisualizerFixture
{
    VisualizerFixture()
    {
        // Half of the 10 m depth is 5 m, so a normalised z of -0.5 lies at -2.5 m; the expected
        // positions below rest on these sizes.
        room.getWidth().set(10.0f);
        room.getHeight().set(4.0f);
        room.getDepth().set(10.0f);
        // The names must match the soundfile that addGesture() sets, and the last value is the
        // channel count.
        room.addSample({"mono.wav", 48000.0f, "mono.wav", 1});
        room.addSample({"stereo.wav", 48000.0f, "stereo.wav", 2});
    }

    // Kept apart from the constructor so that a test can choose what the room and players hold at
    // the presenter's first refresh. Until it runs, view and clock are null, so records() and
    // ticks must come after it.
    void build()
    {
        auto ownedView = std::make_unique<FakeTrajectoryVisualizer>();
        auto ownedClock = std::make_unique<FakeClock>();
        // The raw pointers are taken before the moves below empty the owning ones; they stay valid
        // as long as the presenter keeps its view and clock.
        view = ownedView.get();
        clock = ownedClock.get();
        Factory factory;
        presenter = std::make_unique<GestureTrajectoryVisualizerPresenter>(std::move(ownedView), std::move(ownedClock),
                                                                           room, players, factory);
    }

    Gesture& addGesture(const char* name, int key, const char* soundfile = "mono.wav")
    {
        room.addGesture(name, key);
        // Relies on the room appending new gestures, so the last index is the one just added.
        Gesture& gesture = room.getGesture(room.getGestureCount() - 1);
        gesture.getSoundfile().set(soundfile);
        return gesture;
    }

    FakeTransportPlayer& player(int key) { return players.player(key); }
    const std::vector<TrajectoryVisual>& records() const { return view->getTrajectories(); }

    RoomModel room{std::make_unique<CoreJsonSerializer>()};
    FakeKeyedSamplePlayers players;
    FakeTrajectoryVisualizer* view = nullptr;
    FakeClock* clock = nullptr;
    // Declared last so that it is destroyed first, while the room and players it works on still
    // exist.
    std::unique_ptr<GestureTrajectoryVisualizerPresenter> presenter;
};

} // namespace

TEST(GestureTrajectoryVisualizerPresenter, ASilentRoomNeverCallsTheView)
{
    VisualizerFixture f;
    f.addGesture("Bee", 60);
    f.build();
    f.clock->tick(3);
    // The list is empty from the start, so neither the build nor the three ticks have a change to
    // push.
    EXPECT_EQ(f.view->getCallCount(), 0);
}

TEST(GestureTrajectoryVisualizerPresenter, SoundingGesturesComeInCollectionOrderAndAStopIsPushedOnce)
{
    VisualizerFixture f;
    // Added with the higher key first, so that sorting by key would give a different order from
    // the collection's.
    f.addGesture("High", 62);
    f.addGesture("Silent", 61);
    f.addGesture("Low", 60);
    f.build();

    f.player(60).playing = true;
    f.player(62).playing = true;
    f.clock->tick();
    ASSERT_EQ(f.records().size(), 2u);
    EXPECT_EQ(f.records()[0].name, "High");
    EXPECT_EQ(f.records()[1].name, "Low");

    f.player(62).playing = false;
    f.clock->tick();
    ASSERT_EQ(f.records().size(), 1u);
    EXPECT_EQ(f.records()[0].name, "Low");

    f.player(60).playing = false;
    f.clock->tick(3);
    EXPECT_TRUE(f.records().empty());
    // One push for the two gestures, one when High stops and one for the empty list; the last two
    // of the three final ticks add none.
    EXPECT_EQ(f.view->getCallCount(), 3);
}

TEST(GestureTrajectoryVisualizerPresenter, ARecordHoldsThePathSourceNameAndShownColourInMetres)
{
    VisualizerFixture f;
    Gesture& gesture = f.addGesture("Bee", 60);
    gesture.getColour().set("ff9e9e9e"); // the neutral colour shows the key's palette colour
    f.player(60).playing = true;
    f.build();

    ASSERT_EQ(f.records().size(), 1u);
    const auto& record = f.records()[0];
    EXPECT_EQ(record.path, pathToRoomPoints(gesture.getTrajectoryPath(), 10.0f, 4.0f, 10.0f));
    // The default path's single node has z = -0.5, and -0.5 * 10 / 2 gives -2.5 m.
    EXPECT_EQ(record.source, (Vec3{0.0f, 0.0f, -2.5f}));
    EXPECT_EQ(record.colour, resolveGestureColour("ff9e9e9e", 60));
    EXPECT_NE(record.colour, "ff9e9e9e");
    EXPECT_EQ(record.level, 0.0f); // no dry clip
    EXPECT_FALSE(record.stereo);
    EXPECT_EQ(record.leftSource, Vec3{});
    EXPECT_EQ(record.rightLevel, 0.0f);
}

TEST(GestureTrajectoryVisualizerPresenter, AnUnchangedListIsNotPushedAgain)
{
    VisualizerFixture f;
    f.addGesture("Bee", 60).setDryClip(loudThenSilent());
    f.player(60).playing = true;
    f.player(60).playhead = 0.25f;
    f.build();
    f.clock->tick(4);
    // The one push comes from build(); the four ticks find the same list.
    EXPECT_EQ(f.view->getCallCount(), 1);

    f.player(60).playhead = 0.3f;
    f.clock->tick();
    EXPECT_EQ(f.view->getCallCount(), 1); // same place on a one-node path, same level
    f.room.getDepth().set(12.0f);         // the source moves to 3 m ahead
    f.clock->tick();
    EXPECT_EQ(f.view->getCallCount(), 2);
}

TEST(GestureTrajectoryVisualizerPresenter, AFallingLevelDecaysByAThirtiethPerTick)
{
    VisualizerFixture f;
    f.addGesture("Bee", 60).setDryClip(loudThenSilent());
    f.player(60).playing = true;
    f.player(60).playhead = 0.25f;
    f.build();
    ASSERT_EQ(f.records().size(), 1u);
    EXPECT_FLOAT_EQ(f.records()[0].level, 1.0f);

    f.player(60).playhead = 0.75f; // now in the silent half
    // Each tick takes 1/30 off the level shown: 1 - 1/30 = 0.9667, then 0.9333, then 0.9. The
    // measured level is already 0, so without the decay the first tick would show 0.
    const float expected[] = {0.96666664f, 0.93333333f, 0.9f};
    for (const float level : expected)
    {
        f.clock->tick();
        EXPECT_NEAR(f.records()[0].level, level, 1e-5f);
    }

    // Rising levels show at once.
    f.player(60).playhead = 0.25f;
    f.clock->tick();
    EXPECT_FLOAT_EQ(f.records()[0].level, 1.0f);
}

TEST(GestureTrajectoryVisualizerPresenter, AGestureThatStartsAgainShowsItsMeasuredLevelWithoutDecay)
{
    VisualizerFixture f;
    f.addGesture("Bee", 60).setDryClip(loudThenSilent());
    f.player(60).playing = true;
    f.player(60).playhead = 0.25f;
    f.build();

    f.player(60).playing = false;
    // This tick lets the presenter see the stop; without it the gesture would seem to have sounded
    // throughout, and its level would decay from 1 to 0.9667 instead of showing 0.
    f.clock->tick();
    f.player(60).playing = true;
    f.player(60).playhead = 0.75f;
    f.clock->tick();
    ASSERT_EQ(f.records().size(), 1u);
    EXPECT_EQ(f.records()[0].level, 0.0f);
}

TEST(GestureTrajectoryVisualizerPresenter, AStereoGestureWithAWidthGetsTwoSourcesAndTwoLevels)
{
    VisualizerFixture f;
    Gesture& gesture = f.addGesture("Waves", 60, "stereo.wav");
    gesture.setDryClip(loudThenSilent(2, 0.1f)); // the second channel 20 dB down
    // The same width at both ends keeps it at 90 degrees along the whole path, so the playhead
    // doesn't affect the expected points.
    gesture.getStereoWidth().set({{0.0f, 90.0f}, {1.0f, 90.0f}});
    f.player(60).playing = true;
    f.player(60).playhead = 0.25f;
    f.build();

    ASSERT_EQ(f.records().size(), 1u);
    const auto& record = f.records()[0];
    ASSERT_TRUE(record.stereo);
    const auto expected = computeStereoSourcePoints({0.0f, 0.0f, -0.5f}, 90.0f, 10.0f, 4.0f, 10.0f);
    EXPECT_EQ(record.leftSource, expected.first);
    EXPECT_EQ(record.rightSource, expected.second);
    EXPECT_LT(record.leftSource.x, record.rightSource.x);
    EXPECT_FLOAT_EQ(record.leftLevel, 1.0f);
    // Levels span 60 dB: a channel 20 dB down shows (60 - 20) / 60 = 0.667.
    EXPECT_NEAR(record.rightLevel, 40.0f / 60.0f, 1e-4f);
    // The quieter right channel doesn't pull the overall level down.
    EXPECT_FLOAT_EQ(record.level, 1.0f);
}

TEST(GestureTrajectoryVisualizerPresenter, AStereoGestureWithoutWidthOrAMonoSoundIsOneSource)
{
    VisualizerFixture f;
    f.addGesture("Flat", 60, "stereo.wav"); // default width: 0 throughout
    Gesture& mono = f.addGesture("Mono", 61, "mono.wav");
    // Given a width so that only the mono sound can be what keeps this gesture to one source.
    mono.getStereoWidth().set({{0.0f, 90.0f}, {1.0f, 90.0f}});
    f.player(60).playing = true;
    f.player(61).playing = true;
    f.build();

    ASSERT_EQ(f.records().size(), 2u);
    EXPECT_FALSE(f.records()[0].stereo);
    EXPECT_FALSE(f.records()[1].stereo);
}

TEST(GestureTrajectoryVisualizerPresenter, AKeyOutsideTheEnginesRangeIsNeverLookedUp)
{
    VisualizerFixture f;
    // Placed before Bee, so the presenter has to skip it and carry on with the rest of the
    // collection.
    f.addGesture("Odd", 128);
    f.addGesture("Bee", 60);
    f.player(60).playing = true;
    f.build();
    // The fake counts such lookups, so one would fail here even if it led to no record.
    EXPECT_EQ(f.players.outOfRangeLookups, 0);
    ASSERT_EQ(f.records().size(), 1u);
    EXPECT_EQ(f.records()[0].name, "Bee");
}

TEST(GestureTrajectoryVisualizerPresenter, FollowsGesturesAddedAfterItWasBuilt)
{
    VisualizerFixture f;
    // Built on an empty room, so the gesture can only appear if the presenter reads the collection
    // again on a tick.
    f.build();
    f.addGesture("Late", 64);
    f.player(64).playing = true;
    f.clock->tick();
    ASSERT_EQ(f.records().size(), 1u);
    EXPECT_EQ(f.records()[0].name, "Late");
}
