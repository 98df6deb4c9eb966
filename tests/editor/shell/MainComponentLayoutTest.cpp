#include "MainComponentTestSupport.h"

#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

// The edit view's three columns: the gesture list, the mounted gesture editor and inspector, and
// the notice overlay over all of them.
namespace
{
using qv::orvela::ConfirmationComponent;
using qv::orvela::EditorComponent;
using qv::orvela::GestureComponent;
using qv::orvela::InspectorComponent;
using qv::orvela::test::theChild;
using Rect = juce::Rectangle<int>;

struct ColumnCase
{
    const char* what;
    int width;
    int height;
    Rect list;
    Rect editor;
    Rect inspector;
};

std::ostream& operator<<(std::ostream& os, const ColumnCase& c)
{
    return os << c.what;
}

const ColumnCase columnCases[] = {
    {"the editor window's edit view", 948, 571, {0, 0, 284, 571}, {292, 0, 371, 571}, {671, 0, 277, 571}},
    {"wider and taller", 1000, 600, {0, 0, 300, 600}, {308, 0, 392, 600}, {708, 0, 292, 600}},
    {"narrow: both gaps still 8", 100, 50, {0, 0, 30, 50}, {38, 0, 32, 50}, {78, 0, 22, 50}},
    {"20 wide: the editor column closes", 20, 40, {0, 0, 6, 40}, {14, 0, 0, 40}, {20, 0, 0, 40}},
    // Four tenths less the gap is negative here; the editor column stays empty at the right edge
    // instead of shifting the inspector left.
    {"below 20 wide: no negative width", 10, 40, {0, 0, 3, 40}, {10, 0, 0, 40}, {10, 0, 0, 40}},
    {"no height", 948, 0, {0, 0, 284, 0}, {292, 0, 371, 0}, {671, 0, 277, 0}},
    {"nothing", 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
};

class MainComponentLayout : public qv::orvela::test::EditViewTest, public ::testing::WithParamInterface<ColumnCase>
{
};

TEST_P(MainComponentLayout, ColumnsWithAGestureMounted)
{
    const auto& c = GetParam();
    addGestures(2);
    select(1);
    auto& edit = buildView();
    edit.setBounds(0, 0, c.width, c.height);

    ASSERT_NE(mountedEditor(), nullptr);
    ASSERT_NE(mountedInspector(), nullptr);
    EXPECT_EQ(theChild<GestureComponent>(edit).getBounds(), c.list);
    EXPECT_EQ(mountedEditor()->getBounds(), c.editor);
    EXPECT_EQ(mountedInspector()->getBounds(), c.inspector);
}

// Mounting lays the new columns out at the view's current size, not at the size the view had
// when something was last mounted.
TEST_P(MainComponentLayout, ColumnsMountedAfterAResize)
{
    const auto& c = GetParam();
    addGestures(2);
    buildView();
    view->setBounds(0, 0, c.width, c.height);
    select(0);

    ASSERT_NE(mountedEditor(), nullptr);
    ASSERT_NE(mountedInspector(), nullptr);
    EXPECT_EQ(mountedEditor()->getBounds(), c.editor);
    EXPECT_EQ(mountedInspector()->getBounds(), c.inspector);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainComponentLayout, ::testing::ValuesIn(columnCases));

class MainComponentEmptyLayout : public qv::orvela::test::EditViewTest
{
};

// With nothing selected the list keeps three tenths of the width and the rest of the view is
// left to the editor's background: the view paints nothing of its own there.
TEST_F(MainComponentEmptyLayout, TheListKeepsItsWidthAndTheRestStaysUnpainted)
{
    addGestures(2);
    select(std::nullopt);
    auto& edit = buildView();

    EXPECT_EQ(mountedEditor(), nullptr);
    EXPECT_EQ(mountedInspector(), nullptr);
    EXPECT_EQ(theChild<GestureComponent>(edit).getBounds(), Rect(0, 0, 284, 571));

    const auto image = qv::test::paintComponent(edit);
    for (const auto& point : {juce::Point<int>(480, 300), juce::Point<int>(800, 100), juce::Point<int>(940, 560)})
        EXPECT_EQ(image.getPixelAt(point.x, point.y).getAlpha(), 0) << "painted at " << point.toString();
}

// The middle and right columns simply empty on unmount; the list does not widen into them.
TEST_F(MainComponentEmptyLayout, UnmountingLeavesTheListWhereItWas)
{
    addGestures(1);
    select(0);
    auto& edit = buildView();
    select(std::nullopt);

    EXPECT_EQ(theChild<GestureComponent>(edit).getBounds(), Rect(0, 0, 284, 571));
    const auto image = qv::test::paintComponent(edit);
    EXPECT_EQ(image.getPixelAt(480, 300).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(800, 300).getAlpha(), 0);
}
} // namespace
