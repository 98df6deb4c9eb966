/*
 * Tests presenters that pass room sizes, clip lengths, node positions and waveforms on to
 * display-only fake views. The template build makes a fake, hands it to its presenter and returns
 * both, so the tests change a value or a clip and read the result from the fake at once. Data
 * flows one way here, from the model to the view. Call counts show which changes lead to a redraw,
 * and several tests destroy the presenter and then change the model again to check that it has
 * unregistered.
 */
#include "core/model/AudioClip.h"
#include "core/model/ClipOutline.h"
#include "core/model/Gesture.h"
#include "core/values/Value.h"
#include "logic/gesture_editor/ElevationFramePresenter.h"
#include "logic/gesture_editor/GestureMotionWaveformPresenter.h"
#include "logic/gesture_editor/GestureTrajectoryWaveformPresenter.h"
#include "logic/gesture_editor/MotionReferenceLinesPresenter.h"
#include "logic/gesture_editor/StereoWidthAxisPresenter.h"
#include "logic/gesture_editor/TrajectoryFramePresenter.h"
#include "tests/fakes/FakeElevationFrame.h"
#include "tests/fakes/FakeMotionReferenceLines.h"
#include "tests/fakes/FakeMotionWaveform.h"
#include "tests/fakes/FakeStereoWidthAxis.h"
#include "tests/fakes/FakeTrajectoryFrame.h"
#include "tests/fakes/FakeTrajectoryWaveform.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace qv::orvela::core;
using namespace qv::orvela::testing;

namespace
{

// The rate is fixed at 48000 frames per second, so a clip's duration follows from its channel
// length alone.
std::shared_ptr<const AudioClip> clipFromChannels(std::vector<std::vector<float>> channels)
{
    return std::make_shared<const AudioClip>(std::move(channels), 48000.0);
}

// Both handles sit on the node itself, so the path between such nodes runs straight and its
// lengths are easy to work out.
TrajectoryNode floorNodeAt(float x, float z)
{
    TrajectoryNode node;
    node.position = {x, 0.0f, z};
    node.handleIn = node.position;
    node.handleOut = node.position;
    return node;
}

// The arguments are taken as lvalue references, so a presenter is tied to the caller's own objects
// and not to temporaries. Those objects must outlive the returned presenter. The fake is owned by
// the presenter, so the first pointer is valid only as long as the second.
template <typename Fake, typename Presenter, typename... Args>
std::pair<Fake*, std::unique_ptr<Presenter>> build(Args&... args)
{
    auto owned = std::make_unique<Fake>();
    Fake* fake = owned.get();
    return {fake, std::make_unique<Presenter>(std::move(owned), args...)};
}

} // namespace

TEST(TrajectoryFramePresenter, FollowsTheRoomsWidthAndDepth)
{
    Value<float> width(6.0f);
    Value<float> depth(5.0f);
    auto [frame, presenter] = build<FakeTrajectoryFrame, TrajectoryFramePresenter>(width, depth);
    EXPECT_EQ(frame->getFootprint(), std::make_pair(6.0f, 5.0f));

    // One side changes at a time, and the view must still receive the pair, with the other side at
    // its current value.
    width.set(10.0f);
    EXPECT_EQ(frame->getFootprint(), std::make_pair(10.0f, 5.0f));
    depth.set(3.0f);
    EXPECT_EQ(frame->getFootprint(), std::make_pair(10.0f, 3.0f));

    // A presenter still registered would run on freed memory here (caught by ASan).
    presenter.reset();
    width.set(1.0f);
    depth.set(1.0f);
}

TEST(ElevationFramePresenter, FollowsTheRoomsHeight)
{
    Value<float> height(3.0f);
    auto [frame, presenter] = build<FakeElevationFrame, ElevationFramePresenter>(height);
    EXPECT_EQ(frame->getRoomHeight(), 3.0f);
    height.set(4.5f);
    EXPECT_EQ(frame->getRoomHeight(), 4.5f);
    // The frame pointer dangles after this, so the last change only checks that no listener is
    // left behind.
    presenter.reset();
    height.set(2.0f);
}

TEST(StereoWidthAxisPresenter, FollowsTheGesturesDryDuration)
{
    Gesture gesture("Bee", 60);
    auto [axis, presenter] = build<FakeStereoWidthAxis, StereoWidthAxisPresenter>(gesture.getDryDuration());
    EXPECT_EQ(axis->getDuration(), 0.0f);

    // 24000 frames at 48000 per second last 0.5 s. Taking the clip away must bring the duration
    // back to 0.
    gesture.setDryClip(clipFromChannels({std::vector<float>(24000, 0.1f)}));
    EXPECT_FLOAT_EQ(axis->getDuration(), 0.5f);
    gesture.setDryClip(nullptr);
    EXPECT_EQ(axis->getDuration(), 0.0f);
}

TEST(MotionReferenceLinesPresenter, MarksWhereEachNodeLiesAlongThePath)
{
    Value<std::vector<TrajectoryNode>> trajectory({floorNodeAt(0.0f, -0.5f)});
    auto [lines, presenter] = build<FakeMotionReferenceLines, MotionReferenceLinesPresenter>(trajectory);
    // A single node has no path length to divide by; it is placed at 0.
    EXPECT_EQ(lines->getPositions(), (std::vector<float>{0.0f}));

    // The path is 1 long and the middle node lies 0.5 along it, so the marks are 0, 0.5 and 1. The
    // middle one gets a tolerance, while the ends are checked as 0 and 1.
    trajectory.set({floorNodeAt(-0.5f, 0.0f), floorNodeAt(0.0f, 0.0f), floorNodeAt(0.5f, 0.0f)});
    const auto positions = lines->getPositions();
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_FLOAT_EQ(positions[0], 0.0f);
    EXPECT_NEAR(positions[1], 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(positions[2], 1.0f);

    trajectory.set({});
    EXPECT_TRUE(lines->getPositions().empty());
    // One call from construction and one for each of the two sets; the empty path is passed on as
    // an empty list.
    EXPECT_EQ(lines->getCalls().size(), 3u);
}

TEST(GestureMotionWaveformPresenter, DrawsEveryChannelOfTheDryClipAndNothingWithoutOne)
{
    Gesture gesture("Bee", 60);
    auto [waveform, presenter] = build<FakeMotionWaveform, GestureMotionWaveformPresenter>(gesture);
    // The view is told at construction that there is nothing to draw, so it does not depend on a
    // first clip arriving.
    EXPECT_EQ(waveform->getCallCount(), 1);
    EXPECT_TRUE(waveform->getWaveform().empty());

    const std::vector<std::vector<float>> stereo{{0.1f, 0.2f, 0.3f}, {-0.1f, -0.2f, -0.3f}};
    gesture.setDryClip(clipFromChannels(stereo));
    EXPECT_EQ(waveform->getWaveform(), stereo);

    // The waveform belongs to the dry clip. A new rendered clip must not cause another call, so
    // the count stays at construction plus the dry clip.
    gesture.setRenderedClip(clipFromChannels({{1.0f, 1.0f}, {1.0f, 1.0f}}));
    EXPECT_EQ(waveform->getCallCount(), 2);

    gesture.setDryClip(nullptr);
    EXPECT_TRUE(waveform->getWaveform().empty());
}

// A ten-minute sound arriving (an import, a trim) froze the window for seconds: each view was
// handed a copy of every sample, and the top view walked each one through the motion curve.
TEST(GestureEditorWaveforms, ALongSoundReachesTheViewsAsABoundedOutline)
{
    Gesture gesture("Long", 60);
    auto [curveWaveform, curvePresenter] = build<FakeMotionWaveform, GestureMotionWaveformPresenter>(gesture);
    auto [pathWaveform, pathPresenter] = build<FakeTrajectoryWaveform, GestureTrajectoryWaveformPresenter>(gesture);
    // 48000 * 600 is 28.8 million frames per channel, far more than the views are meant to
    // receive.
    const std::size_t frames = 48000 * 600;
    std::vector<float> loudEnd(frames, 0.01f);
    // The single loud sample is the very last one, so it is lost if the outline skips samples or
    // stops short of the end.
    loudEnd[frames - 1] = -0.8f;
    gesture.setDryClip(clipFromChannels({loudEnd, std::vector<float>(frames, 0.02f)}));

    ASSERT_EQ(curveWaveform->getWaveform().size(), 2u);
    EXPECT_EQ(curveWaveform->getWaveform()[0].size(), kWaveformOutlineFrames);
    // The motion view gets the peak with its sign, while the path view below gets its absolute
    // level, 0.8.
    EXPECT_EQ(curveWaveform->getWaveform()[0].back(), -0.8f);
    ASSERT_EQ(pathWaveform->getWaveform().size(), kWaveformOutlineFrames);
    EXPECT_EQ(pathWaveform->getWaveform().back(), 0.8f) << "the end of the sound at the end of the path";

    // The motion now runs from path position 1 to 0, so the end of the sound falls on the start of
    // the path and the peak moves from the last entry to the first.
    gesture.getMotion().set({{0.0f, 1.0f}, {1.0f, 0.0f}});
    EXPECT_EQ(pathWaveform->getWaveform().front(), 0.8f) << "travelled backwards";
}

TEST(GestureTrajectoryWaveformPresenter, DrawsTheFirstChannelsLevelsAlongThePathThroughTheMotion)
{
    Gesture gesture("Bee", 60);
    auto [waveform, presenter] = build<FakeTrajectoryWaveform, GestureTrajectoryWaveformPresenter>(gesture);
    EXPECT_TRUE(waveform->getWaveform().empty());
    EXPECT_EQ(waveform->getCalls().size(), 1u);

    // The levels are absolute, so -1 becomes 1. The 0.9 values of the second channel must not turn
    // up anywhere.
    gesture.setDryClip(clipFromChannels({{0.0f, -1.0f, 0.5f, 0.25f, 0.0f}, {0.9f, 0.9f, 0.9f, 0.9f, 0.9f}}));
    EXPECT_EQ(waveform->getWaveform(), (std::vector<float>{0.0f, 1.0f, 0.5f, 0.25f, 0.0f}));

    // Travelling the path backwards puts the sound's start at the path's end.
    gesture.getMotion().set({{0.0f, 1.0f}, {1.0f, 0.0f}});
    // Five samples fall on path positions 1, 0.75, 0.5, 0.25 and 0 in turn. Read from the start of
    // the path, the levels are therefore in reverse order.
    EXPECT_EQ(waveform->getWaveform(), (std::vector<float>{0.0f, 0.25f, 0.5f, 1.0f, 0.0f}));

    const auto calls = waveform->getCalls().size();
    // As in the motion view, the rendered clip has no part in this drawing and must not cause a
    // call.
    gesture.setRenderedClip(clipFromChannels({{1.0f}}));
    EXPECT_EQ(waveform->getCalls().size(), calls);

    gesture.setDryClip(nullptr);
    EXPECT_TRUE(waveform->getWaveform().empty());

    // The presenter follows both the motion and the dry clip, so both are set once more after its
    // destruction.
    presenter.reset();
    gesture.getMotion().set({{0.0f, 0.0f}, {1.0f, 1.0f}});
    gesture.setDryClip(nullptr);
}
