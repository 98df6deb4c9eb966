// The trajectory top view on its own: what its mouse gestures tell its listeners, how it follows
// the room and editing state, and what it paints.
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"

#include "editor/shell/EditorPalette.h"
#include "logic/factory/Factory.h"
#include "tests/editor/views/gesture_editor/top_view/PathViewTestSupport.h"
#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using qv::orvela::TrajectoryComponent;
using qv::orvela::core::TrajectoryNode;
using qv::test::PathMouse;

// Node coordinates that land on pixel centres in a 301 x 301 view of a 1 by 1 m room, where a
// normalised x or z lands at 150.5 + 144.5 x: 72 px from the middle.
constexpr float k = 72.0f / 144.5f;
const juce::Colour inset = qv::orvela::EditorPalette::inset;
const juce::Colour accent { 0xFF7EC8FF };
const juce::Colour pathColour { 0xFFE4ECF4 };

TrajectoryNode straight(float x, float z)
{
    return { { x, 0.0f, z }, { x, 0.0f, z }, { x, 0.0f, z }, false, false };
}

// Three nodes along a straight line k in front of the back wall's half: pixels (78.5, 222.5),
// (150.5, 222.5), (222.5, 222.5), their handles a third of the way to each neighbour.
std::vector<TrajectoryNode> threeNodes()
{
    std::vector<TrajectoryNode> nodes { straight(-k, k), straight(0.0f, k), straight(k, k) };
    nodes[0].handleOut = { -k / 3.0f, 0.0f, k };
    nodes[1].handleIn = { -k / 3.0f, 0.0f, k };
    nodes[1].handleOut = { k / 3.0f, 0.0f, k };
    nodes[2].handleIn = { k / 3.0f, 0.0f, k };
    return nodes;
}

struct Recorder : TrajectoryComponent::Listener
{
    void trajectoryNodesChanged(TrajectoryComponent&) override { ++changed; }
    void trajectoryEditEnded(TrajectoryComponent& view) override
    {
        ++ended;
        sizeAtEnd = view.getNodes().size();
    }
    int changed = 0;
    int ended = 0;
    std::size_t sizeAtEnd = 0;
};

juce::Colour at(const juce::Image& image, float x, float y)
{
    return image.getPixelAt(static_cast<int>(x), static_cast<int>(y));
}

class TrajectoryComponentTest : public ::testing::Test
{
protected:
    TrajectoryComponentTest()
    {
        view.setBounds(0, 0, 301, 301);
        view.setNodes(threeNodes());
        view.addListener(&recorder);
    }
    ~TrajectoryComponentTest() override { view.removeListener(&recorder); }

    juce::Image paint() { return qv::test::paintComponent(view); }

    qv::orvela::core::Factory factory;
    TrajectoryComponent view { factory };
    Recorder recorder;
    PathMouse mouse { view };
    const juce::Point<float> node1 { 78.5f, 222.5f }, node2 { 150.5f, 222.5f }, node3 { 222.5f, 222.5f };
};

using TrajectoryComponentPainting = TrajectoryComponentTest;

TEST_F(TrajectoryComponentTest, ClickOutcomesDependOnWhatIsHitAndOnShift)
{
    const struct
    {
        const char* what;
        juce::Point<float> point;
        bool shift;
        std::size_t nodesAfter;
        int changed;
        int ended;
    } cases[] = {
        { "a node selects it and reports nothing", { 150.5f, 222.5f }, false, 3, 0, 0 },
        { "empty space appends a node", { 150.5f, 60.0f }, false, 4, 1, 1 },
        { "shift on a node removes it", { 150.5f, 222.5f }, true, 2, 1, 1 },
        { "shift on empty space does nothing", { 150.5f, 60.0f }, true, 3, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        view.setNodes(threeNodes());
        recorder = {};
        mouse.click(c.point, c.shift);
        EXPECT_EQ(view.getNodes().size(), c.nodesAfter);
        EXPECT_EQ(recorder.changed, c.changed);
        EXPECT_EQ(recorder.ended, c.ended);
    }
}

TEST_F(TrajectoryComponentTest, DragReportsEveryStepAsAChangeAndTheEndOnceOnRelease)
{
    mouse.dragInSteps(node2, { 150.5f, 100.0f }, 100);

    EXPECT_EQ(recorder.changed, 100);
    EXPECT_EQ(recorder.ended, 0);
    EXPECT_TRUE(view.isDragging());
    EXPECT_NEAR(view.getNodePixelPositions()[1].y, 100.0f, 1.0e-3f);

    mouse.release({ 150.5f, 100.0f });

    EXPECT_EQ(recorder.ended, 1);
    EXPECT_FALSE(view.isDragging());
}

TEST_F(TrajectoryComponentTest, SwitchingEditingOffDuringADragEndsTheEditOnce)
{
    mouse.dragInSteps(node2, { 150.5f, 200.0f }, 5);

    view.setEditable(false);

    EXPECT_EQ(recorder.ended, 1);
    EXPECT_FALSE(view.isDragging());
    EXPECT_FALSE(view.getClearButton().isEnabled());
    mouse.drag({ 150.5f, 120.0f });
    mouse.release({ 150.5f, 120.0f });
    mouse.click({ 150.5f, 60.0f });
    EXPECT_EQ(recorder.ended, 1) << "nothing is reported twice, and nothing is edited while off";
    EXPECT_EQ(recorder.changed, 5);
    EXPECT_EQ(view.getNodes().size(), 3u);

    view.setEditable(true);
    EXPECT_TRUE(view.getClearButton().isEnabled());
}

TEST_F(TrajectoryComponentTest, SwitchingEditingOffWithoutAChangeReportsNothing)
{
    mouse.press(node2);
    view.setEditable(false);
    EXPECT_EQ(recorder.ended, 0);
}

TEST_F(TrajectoryComponentTest, ClearReportsAtOnceAndNothingWhenAlreadyEmpty)
{
    view.clearNodes();
    EXPECT_TRUE(view.getNodes().empty());
    EXPECT_EQ(recorder.changed, 1);
    EXPECT_EQ(recorder.ended, 1);

    view.clearNodes();
    EXPECT_EQ(recorder.changed, 1);
    EXPECT_EQ(recorder.ended, 1);
}

TEST_F(TrajectoryComponentTest, SetNodesNeverNotifiesEndsADragAndDropsASelectionPastTheEnd)
{
    mouse.dragInSteps(node3, { 240.0f, 240.0f }, 3);
    const int changedBefore = recorder.changed;

    view.setNodes({ straight(-k, k), straight(0.0f, k) });
    mouse.drag({ 260.0f, 260.0f });
    mouse.release({ 260.0f, 260.0f });

    EXPECT_EQ(recorder.changed, changedBefore);
    EXPECT_EQ(recorder.ended, 0) << "the change under way is dropped, not reported";
    EXPECT_FALSE(view.isDragging());
    const auto image = paint();
    EXPECT_FALSE(qv::test::coloursNear(at(image, node1.x, node1.y), accent, 10)) << "no node is selected";
    EXPECT_FALSE(qv::test::coloursNear(at(image, node2.x, node2.y), accent, 10));

    view.setNodes(view.getNodes());
    EXPECT_EQ(view.getNodes().size(), 2u);
    EXPECT_EQ(recorder.changed, changedBefore);
}

TEST_F(TrajectoryComponentTest, AListenerAddedTwiceHearsOnce)
{
    view.addListener(&recorder);
    view.clearNodes();
    EXPECT_EQ(recorder.ended, 1);
}

TEST(TrajectoryComponentLifetime, AListenerMayDestroyTheViewWhenAnEditEnds)
{
    qv::orvela::core::Factory factory;
    auto view = std::make_unique<TrajectoryComponent>(factory);
    view->setNodes(threeNodes());
    struct Destroyer : TrajectoryComponent::Listener
    {
        void trajectoryNodesChanged(TrajectoryComponent&) override {}
        void trajectoryEditEnded(TrajectoryComponent&) override { owner.reset(); }
        std::unique_ptr<TrajectoryComponent>& owner;
        explicit Destroyer(std::unique_ptr<TrajectoryComponent>& o) : owner(o) {}
    } destroyer(view);
    Recorder before, after;
    view->addListener(&before);
    view->addListener(&destroyer);
    view->addListener(&after);

    view->clearNodes();

    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(before.ended + after.ended, 1) << "whoever comes after the destroyer is not called";
}

TEST_F(TrajectoryComponentTest, FootprintFollowsTheRoomAndTellsTheFrameAfterwards)
{
    const struct
    {
        float width, depth, frameWidth;
    } cases[] = {
        { 6.0f, 3.0f, 289.0f },
        { 3.0f, 6.0f, 144.5f },
        { 0.0f, 4.0f, 289.0f }, // a room without a width is drawn square
    };
    for (const auto& c : cases)
    {
        float seen = -1.0f;
        view.onFrameChanged = [&] { seen = view.getFrameWidth(); };
        view.setFootprint(c.width, c.depth);
        EXPECT_FLOAT_EQ(seen, c.frameWidth) << c.width << " x " << c.depth;
    }
}

TEST_F(TrajectoryComponentTest, ButtonsSitInTheTopRightCorner)
{
    view.setSize(371, 571);
    EXPECT_EQ(view.getClearButton().getBounds(), juce::Rectangle<int>(343, 6, 22, 18));
    EXPECT_EQ(view.getWaveformToggle().getBounds(), juce::Rectangle<int>(317, 6, 22, 18));
    EXPECT_TRUE(view.getWaveformToggle().getToggleState());
}

TEST_F(TrajectoryComponentPainting, EmptyPathShowsThePanelAndTheListenerAndNoPlayhead)
{
    view.setNodes({});
    const auto hidden = paint();
    view.setPlayheadVisible(true);
    const auto shown = paint();

    EXPECT_TRUE(qv::test::coloursNear(at(hidden, 150.5f, 150.5f), juce::Colour(0xFF28313F))) << "listener's head";
    EXPECT_TRUE(qv::test::coloursNear(at(hidden, 40.0f, 40.0f), inset));
    for (int y = 0; y < 301; y += 3)
        for (int x = 0; x < 301; x += 3)
            ASSERT_EQ(hidden.getPixelAt(x, y), shown.getPixelAt(x, y)) << x << ", " << y;
}

TEST_F(TrajectoryComponentPainting, PathNodesAndTheSelectedNodesHandles)
{
    auto image = paint();
    EXPECT_TRUE(qv::test::coloursNear(at(image, 114.0f, 222.5f), pathColour, 6)) << "between nodes 1 and 2";
    EXPECT_TRUE(qv::test::coloursNear(at(image, node2.x, node2.y), inset)) << "an unselected node is hollow";
    EXPECT_FALSE(qv::test::coloursNear(at(image, 126.5f, 222.5f), accent, 20)) << "no handles without a selection";

    mouse.click(node2);
    image = paint();
    EXPECT_TRUE(qv::test::coloursNear(at(image, node2.x, node2.y), accent));
    EXPECT_TRUE(qv::test::coloursNear(at(image, 126.5f, 222.5f), accent)) << "in-handle";
    EXPECT_TRUE(qv::test::coloursNear(at(image, 174.5f, 222.5f), accent)) << "out-handle";

    view.setEditable(false);
    image = paint();
    EXPECT_FALSE(qv::test::coloursNear(at(image, 126.5f, 222.5f), accent, 20)) << "editing off drops the handles";
}

TEST_F(TrajectoryComponentPainting, WaveformAlongThePathFollowsTheToggle)
{
    // Strokes stand across the path every 3 px from node 1, so one is centred on x = 114.5.
    const juce::Point<float> onStroke { 114.0f, 202.0f };
    const auto drawn = inset.overlaidWith(juce::Colour(0xFF3FB0D8).withAlpha(static_cast<juce::uint8>(204)));

    EXPECT_TRUE(qv::test::coloursNear(at(paint(), onStroke.x, onStroke.y), inset)) << "no levels, no waveform";

    view.setWaveform(std::vector<float>(5000, 1.0f));
    EXPECT_TRUE(qv::test::coloursNear(at(paint(), onStroke.x, onStroke.y), drawn, 12));

    view.getWaveformToggle().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_FALSE(view.getWaveformToggle().getToggleState());
    EXPECT_TRUE(qv::test::coloursNear(at(paint(), onStroke.x, onStroke.y), inset));
    EXPECT_TRUE(qv::test::coloursNear(at(paint(), 114.0f, 222.5f), pathColour, 6)) << "the path stays";
}

TEST_F(TrajectoryComponentPainting, PlayheadSitsAtAFractionOfThePathLength)
{
    const juce::Colour colour { 0xFFFF8000 };
    view.setPlayheadColour(colour);
    view.setPlayheadVisible(true);
    const struct
    {
        float position;
        juce::Point<float> expected;
    } cases[] = {
        { 0.0f, { 78.5f, 222.5f } }, { 0.25f, { 114.5f, 222.5f } }, { 1.0f, { 222.5f, 222.5f } },
        { -3.0f, { 78.5f, 222.5f } }, { 7.0f, { 222.5f, 222.5f } },
    };
    for (const auto& c : cases)
    {
        view.setPlayheadPosition(c.position);
        EXPECT_TRUE(qv::test::coloursNear(at(paint(), c.expected.x, c.expected.y), colour, 4)) << c.position;
    }

    view.setNodes({ straight(k, -k) });
    EXPECT_TRUE(qv::test::coloursNear(at(paint(), 222.5f, 78.5f), colour, 4)) << "one node: on the node";
}

TEST_F(TrajectoryComponentPainting, StereoDotsShowOnlyWithThePlayhead)
{
    const juce::Colour colour { 0xFFFF8000 };
    view.setPlayheadColour(colour);
    view.setStereoPlayheadVisible(true);
    view.setStereoPlayheadPositions({ -k, -k }, { k, -k });
    const auto dot = inset.overlaidWith(colour.withAlpha(static_cast<juce::uint8>(115)));

    auto image = paint();
    EXPECT_TRUE(qv::test::coloursNear(at(image, 78.5f, 78.5f), inset));

    view.setPlayheadVisible(true);
    image = paint();
    EXPECT_TRUE(qv::test::coloursNear(at(image, 78.5f, 78.5f), dot, 4)) << "left";
    EXPECT_TRUE(qv::test::coloursNear(at(image, 222.5f, 78.5f), dot, 4)) << "right";
}
} // namespace
