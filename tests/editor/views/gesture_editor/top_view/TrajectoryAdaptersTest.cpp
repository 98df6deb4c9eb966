// The seven adapters of the top view: the path in and out, finished edits to the presenters'
// listeners, and the forwarders that set the frame, waveform, playhead, colour and editing.
#include "editor/views/gesture_editor/top_view/ArgbColourText.h"
#include "editor/views/gesture_editor/top_view/PlayheadAdapter.h"
#include "editor/views/gesture_editor/top_view/PlayheadColorAdapter.h"
#include "editor/views/gesture_editor/top_view/StereoPlayheadAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryEditableAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryFrameAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryViewAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryWaveformAdapter.h"

#include "editor/shell/EditorPalette.h"
#include "logic/factory/Factory.h"
#include "tests/editor/views/gesture_editor/path_view/PathViewTestSupport.h"
#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using namespace qv::orvela;
using core::TrajectoryNode;

// 72 px from the middle of the 1 by 1 m footprint in the shared test view (PathViewGeometry): a
// pixel centre.
constexpr float kNodeDistance = 72.0f / 144.5f;

// Both handles share the node's x and z and lie at height 0, so from above they coincide with the
// node.
TrajectoryNode straight(float x, float y, float z)
{
    return {{x, y, z}, {x, 0.0f, z}, {x, 0.0f, z}, false, false};
}

// Counts finished edits and can run an action from inside the notification, which lets a test
// change the listener list while it is being walked.
struct EditListener : core::ITrajectoryView::Listener
{
    void trajectoryEdited() override
    {
        // Counted before the action runs, so a listener that removes itself still records the call
        // that made it leave.
        ++count;
        if (onEdited)
            onEdited();
    }
    int count = 0;
    std::function<void()> onEdited;
};

using qv::test::PathViewGeometry;
using qv::test::pixelAt;

class TrajectoryAdapters : public ::testing::Test
{
protected:
    // The pixel positions written out in the tests hold only for a view of this size.
    TrajectoryAdapters() { view.setBounds(0, 0, PathViewGeometry::topWidth, PathViewGeometry::topHeight); }

    // Declared before the view because the view's constructor takes it: members are built in this
    // order and destroyed in reverse.
    core::Factory factory;
    TrajectoryComponent view{factory};
};

TEST_F(TrajectoryAdapters, ViewAdapterHandsThePathThroughAndReportsOnlyFinishedEdits)
{
    // Held by pointer so that it can be destroyed while the view lives on, which the end of the
    // test needs.
    auto adapter = std::make_unique<TrajectoryViewAdapter>(view);
    // The nodes land at x = 78.5 and 150.5 on the row y = 246.5. Their heights differ from zero so
    // that an adapter losing them would be noticed, although the top view does not show them.
    const std::vector<TrajectoryNode> nodes{straight(-kNodeDistance, 0.3f, kNodeDistance),
                                            straight(0.0f, -0.2f, kNodeDistance)};
    adapter->setNodes(nodes);
    EXPECT_EQ(view.getNodes(), nodes);
    EXPECT_EQ(adapter->getNodes(), nodes);

    EditListener first, second;
    adapter->addListener(&first);
    // Adding the same listener again must not make it hear twice, and a null one must be ignored;
    // the counts of exactly 1 after the release depend on both.
    adapter->addListener(&first);
    adapter->addListener(nullptr);
    adapter->addListener(&second);
    qv::test::PathMouse mouse(view);
    // Presses on the second node and moves it 22.5 px up in 20 steps, without letting go.
    mouse.dragInSteps({150.5f, 246.5f}, {150.5f, 224.0f}, 20);
    EXPECT_EQ(first.count, 0) << "drag steps are not edits";
    mouse.release({150.5f, 224.0f});
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 1);

    adapter->removeListener(&second);
    // Clearing is a finished edit in itself, so it is reported without a mouse release; only the
    // listener still registered hears it.
    view.clearNodes();
    EXPECT_EQ(first.count, 2);
    EXPECT_EQ(second.count, 1);

    adapter.reset();
    // The view was emptied above, and clearing an empty view reports nothing, so it needs nodes
    // again for the next call to notify at all.
    view.setNodes(nodes);
    view.clearNodes(); // the view no longer calls the destroyed adapter
    EXPECT_EQ(first.count, 2);
}

TEST_F(TrajectoryAdapters, AListenerMayRemoveItselfWhileBeingTold)
{
    TrajectoryViewAdapter adapter(view);
    EditListener leaving, staying;
    leaving.onEdited = [&] { adapter.removeListener(&leaving); };
    adapter.addListener(&leaving);
    // Added after the one that leaves, so it stands behind it in the list. A removal that shifted
    // the entries during the walk could skip it, and its count would then be less than 2.
    adapter.addListener(&staying);
    view.setNodes({straight(0.0f, 0.0f, 0.0f)});

    view.clearNodes();
    // Filled again because only clearing a path that has nodes counts as an edit.
    view.setNodes({straight(0.0f, 0.0f, 0.0f)});
    view.clearNodes();

    EXPECT_EQ(leaving.count, 1);
    EXPECT_EQ(staying.count, 2);
}

TEST_F(TrajectoryAdapters, FrameWaveformAndEditableAdaptersReachTheView)
{
    TrajectoryFrameAdapter frame(view);
    frame.setFootprint(3.0f, 6.0f);
    // The footprint has 289 px for its longer side. A room 3 wide and 6 deep therefore gets 289 *
    // 3 / 6 = 144.5 px of width.
    EXPECT_FLOAT_EQ(view.getFrameWidth(), 144.5f);

    view.setNodes({straight(-kNodeDistance, 0.0f, kNodeDistance), straight(kNodeDistance, 0.0f, kNodeDistance)});
    // Back to a square room, because the pixel checked below assumes the full 289 px in both
    // directions.
    view.setFootprint(1.0f, 1.0f);
    TrajectoryWaveformAdapter waveform(view);
    waveform.setWaveform(std::vector<float>(3000, 1.0f));
    // The point lies 20.5 px above the path, which runs along y = 246.5. Only a waveform stroke at
    // full level reaches it; without one the bare panel shows.
    EXPECT_FALSE(qv::test::coloursNear(pixelAt(qv::test::paintComponent(view), 114.0f, 226.0f), EditorPalette::inset));
    waveform.setWaveform({});
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(qv::test::paintComponent(view), 114.0f, 226.0f), EditorPalette::inset));

    TrajectoryEditableAdapter editable(view);
    // The Clear button's state is the outward sign that the view took the change.
    editable.setEnabled(false);
    EXPECT_FALSE(view.getClearButton().isEnabled());
    editable.setEnabled(true);
    EXPECT_TRUE(view.getClearButton().isEnabled());
}

TEST_F(TrajectoryAdapters, PlayheadColourAndStereoAdaptersPlaceTheDots)
{
    view.setNodes({straight(-kNodeDistance, 0.0f, kNodeDistance), straight(kNodeDistance, 0.0f, kNodeDistance)});
    PlayheadAdapter playhead(view);
    PlayheadColorAdapter colour(view);
    StereoPlayheadAdapter stereo(view);
    colour.setColour("ff20c040");
    playhead.setVisible(true);
    // Position 1 is the end of the path, which is the second node at x = 222.5, y = 246.5.
    playhead.setPosition(1.0f);
    stereo.setVisible(true);
    // A z of -72 px puts both dots at y = 174.5 - 72 = 102.5, away from the path's row, with x at
    // 78.5 and 222.5. The opposite heights would move the dots apart if the adapter used them.
    stereo.setPositions({-kNodeDistance, 0.9f, -kNodeDistance},
                        {kNodeDistance, -0.9f, -kNodeDistance}); // heights play no part

    const auto image = qv::test::paintComponent(view);
    const juce::Colour expected{0xFF20C040};
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, 222.5f, 246.5f), expected, 4)) << "playhead at the path's end";
    // The cast picks the withAlpha overload that takes 0 to 255; the other takes a float from 0 to
    // 1. 115 of 255 lets about 55 percent of the panel show through.
    const auto dot = EditorPalette::inset.overlaidWith(expected.withAlpha(static_cast<juce::uint8>(115)));
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, 78.5f, 102.5f), dot, 4));
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, 222.5f, 102.5f), dot, 4));

    // The stereo dots were never switched off themselves; they go because the playhead does.
    playhead.setVisible(false);
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(qv::test::paintComponent(view), 78.5f, 102.5f), EditorPalette::inset));
}

TEST(ArgbColourText, ReadsTheLastEightHexDigitsAndSkipsEverythingElse)
{
    // In "0xff00ff00" the leading 0 is a hex digit too and the x is skipped, so nine digits remain
    // and the last eight count. "12ff102030" loses its first two in the same way. Fewer than eight
    // digits fill from the right, so "abc" has alpha 0, and text without hex digits gives 0.
    const struct
    {
        const char* text;
        juce::uint32 argb;
    } cases[] = {
        {"ff7ec8ff", 0xFF7EC8FF},   {"FF7EC8FF", 0xFF7EC8FF},   {"#80ff0000", 0x80FF0000},
        {"0xff00ff00", 0xFF00FF00}, {"12ff102030", 0xFF102030}, {"ff 10 20 30", 0xFF102030},
        {"abc", 0x00000ABC},        {"", 0x00000000},           {"xyz", 0x00000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colourFromArgbText(c.text).getARGB(), c.argb) << '"' << c.text << '"';
}
} // namespace
