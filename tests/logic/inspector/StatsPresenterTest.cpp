/*
 * Checks the figures shown for a gesture's path: length, ascent and descent, speed, and where its
 * centre lies. A fixture holds the gesture, the duration, the room's size and the display, and the
 * presenter made from it writes formatted text to the display at creation and again after a change
 * to an input. Nodes are given in normalised coordinates, so the room's size is what turns them
 * into metres. The display stays with the fixture and is passed by reference, which lets a test
 * read it even after the presenter is gone.
 */
#include "logic/inspector/StatsPresenter.h"

#include "core/model/Gesture.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/FakeStatsDisplay.h"
#include "tests/fakes/ListenerCountingValue.h"
#include "tests/fakes/ScopedCommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qv::orvela::core;
using qv::orvela::testing::FakeStatsDisplay;
using qv::orvela::testing::ListenerCountingValue;
using qv::orvela::testing::ScopedCommaDecimalLocale;

namespace
{

// The height stays at 0, so paths made of these nodes neither climb nor descend.
TrajectoryNode straightNode(float x, float z)
{
    TrajectoryNode node;
    node.position = {x, 0.0f, z};
    node.handleIn = node.position; // handles on the node: a straight segment
    node.handleOut = node.position;
    return node;
}

// A gesture in a 4 m cube room: normalised x from -1 to 1 spans 4 m.
struct StatsFixture
{
    explicit StatsFixture(std::vector<TrajectoryNode> nodes, float durationSeconds = 2.0f)
    {
        gesture.getTrajectory().set(std::move(nodes));
        // Two keys from (0, 0) to (1, 1) move along the path at an even pace, which makes mean and
        // peak speed equal.
        gesture.getMotion().set({{0.0f, 0.0f}, {1.0f, 1.0f}});
        duration.set(durationSeconds);
    }

    std::unique_ptr<IPresenter> makePresenter()
    {
        return Factory().createStatsPresenter(display, gesture.getTrajectoryPath(), gesture.getTrajectory(),
                                              gesture.getMotion(), duration, width, height, depth);
    }

    // Kept together so that they outlive the presenter a test makes; declare the fixture first.
    Gesture gesture{"g", 60};
    ListenerCountingValue<float> duration{0.0f};
    ListenerCountingValue<float> width{4.0f};
    ListenerCountingValue<float> height{4.0f};
    ListenerCountingValue<float> depth{4.0f};
    FakeStatsDisplay display;
};

} // namespace

TEST(StatsPresenter, StraightFourMetrePathInTwoSecondsReadsTwoMetresPerSecond)
{
    StatsFixture f({straightNode(-1.0f, 0.0f), straightNode(1.0f, 0.0f)});
    const auto presenter = f.makePresenter();

    EXPECT_EQ(f.display.getPathLength(), "4.0 m");
    EXPECT_EQ(f.display.getAscentDescent(), "0.0 m / 0.0 m");
    // Going from -1 to 1 covers the full 4 m width, and 4 m in 2 s gives 2.0 for both figures.
    EXPECT_EQ(f.display.getSpeed(), "2.0 / 2.0 m/s");
    EXPECT_EQ(f.display.getCentroid(), "0.0 m right, 0.0 m back");
}

TEST(StatsPresenter, RecomputesWhenAnyInputChanges)
{
    StatsFixture f({straightNode(-1.0f, 0.0f), straightNode(1.0f, 0.0f)});
    const auto presenter = f.makePresenter();

    // The path is still 4 m long, so a duration of zero has to read as zero speed and not as a
    // division by zero.
    f.duration.set(0.0f); // a gesture without a sound
    EXPECT_EQ(f.display.getSpeed(), "0.0 / 0.0 m/s");

    f.duration.set(4.0f);
    f.width.set(8.0f);
    EXPECT_EQ(f.display.getPathLength(), "8.0 m");
    // Both inputs doubled, 8 m in 4 s, so the speed is back at 2.0.
    EXPECT_EQ(f.display.getSpeed(), "2.0 / 2.0 m/s");

    // The gesture's own path cache is rebuilt before the presenter hears of the change.
    f.gesture.getTrajectory().set({straightNode(0.0f, -1.0f), straightNode(0.0f, 1.0f)});
    EXPECT_EQ(f.display.getPathLength(), "4.0 m"); // now across the 4 m depth

    // Half the playback covers the whole path, the other half stands still.
    f.gesture.getMotion().set({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
    // The mean is 4 m over 4 s = 1.0; the peak is 4 m over the first 2 s = 2.0. The mean comes
    // first.
    EXPECT_EQ(f.display.getSpeed(), "1.0 / 2.0 m/s");

    const int calls = f.display.getCallCount();
    f.height.set(3.0f);
    f.depth.set(6.0f);
    // Two changes, each rewriting four figures, make 8 calls. The height counts too, although this
    // flat path does not depend on it.
    EXPECT_EQ(f.display.getCallCount(), calls + 8);
    EXPECT_EQ(f.display.getPathLength(), "6.0 m");
}

TEST(StatsPresenter, CentroidWordsFollowTheRoundedFigure)
{
    struct Case
    {
        float xMetres;
        float zMetres;
        const char* expected;
    };
    // The side is chosen after rounding to one decimal. -0.06 becomes -0.1 and reads "left", but
    // -0.04 becomes a zero and reads "right". Likewise z of -0.5 is "front", while -0.04 rounds to
    // zero and reads "back".
    const Case cases[] = {
        {-1.26f, 0.04f, "1.3 m left, 0.0 m back"},
        {-0.04f, 0.0f, "0.0 m right, 0.0 m back"}, // rounds to -0.0: no "left" for a zero
        {0.96f, -0.5f, "1.0 m right, 0.5 m front"},
        {-0.06f, -0.04f, "0.1 m left, 0.0 m back"},
    };
    for (const Case& c : cases)
    {
        // One node: every figure is 0 and the centroid is the node, in metres (room 4 m wide).
        StatsFixture f({straightNode(c.xMetres / 2.0f, c.zMetres / 2.0f)});
        // The metres were halved for the node because one normalised unit is half of the 4 m room:
        // -1.26 m is stored as -0.63.
        const auto presenter = f.makePresenter();
        EXPECT_EQ(f.display.getCentroid(), c.expected) << c.xMetres << ", " << c.zMetres;
        EXPECT_EQ(f.display.getPathLength(), "0.0 m");
    }
}

TEST(StatsPresenter, EmptyPathReadsZeroEverywhere)
{
    // With no nodes there is nothing to average or measure, and the centroid falls back to the
    // same words as the room's centre.
    StatsFixture f({});
    const auto presenter = f.makePresenter();

    EXPECT_EQ(f.display.getPathLength(), "0.0 m");
    EXPECT_EQ(f.display.getAscentDescent(), "0.0 m / 0.0 m");
    EXPECT_EQ(f.display.getSpeed(), "0.0 / 0.0 m/s");
    EXPECT_EQ(f.display.getCentroid(), "0.0 m right, 0.0 m back");
}

TEST(StatsPresenter, FiguresKeepTheirPointUnderACommaLocale)
{
    ScopedCommaDecimalLocale commaLocale;
    if (!commaLocale.isActive())
        GTEST_SKIP() << "no comma-decimal locale can be made on this machine";

    // Made after the locale is in force, so the text written at creation is formatted under it.
    StatsFixture f({straightNode(-1.0f, 0.0f), straightNode(1.0f, 0.0f)});
    const auto presenter = f.makePresenter();

    EXPECT_EQ(f.display.getPathLength(), "4.0 m");
    EXPECT_EQ(f.display.getSpeed(), "2.0 / 2.0 m/s");
}

TEST(StatsPresenter, LetsGoOfEveryInputWhenDestroyed)
{
    StatsFixture f({straightNode(-1.0f, 0.0f), straightNode(1.0f, 0.0f)});
    auto presenter = f.makePresenter();
    EXPECT_EQ(f.width.getListenerCount(), 1u);
    EXPECT_EQ(f.duration.getListenerCount(), 1u);

    presenter.reset();
    // Counted after the reset, so that any call from here on could only come from a listener left
    // behind.
    const int calls = f.display.getCallCount();
    f.gesture.getTrajectory().set({});
    f.gesture.getMotion().set({});

    // Trajectory and motion are the gesture's own values and have no listener count here, so they
    // are checked by changing them and seeing no new call. The other four are counted directly
    // below.
    EXPECT_EQ(f.display.getCallCount(), calls);
    for (const auto* value : {&f.duration, &f.width, &f.height, &f.depth})
        EXPECT_EQ(value->getListenerCount(), 0u);
}
