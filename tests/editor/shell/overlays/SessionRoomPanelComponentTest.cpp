#include "editor/shell/overlays/SessionRoomPanelComponent.h"
#include "core/units/ProgramConstants.h"
#include "editor/shell/EditorPalette.h"

#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using qv::orvela::SessionRoomPanelComponent;
namespace Palette = qv::orvela::EditorPalette;

juce::Label& labelOf(SessionRoomPanelComponent& panel, int index)
{
    return dynamic_cast<juce::Label&>(*panel.getChildComponent(index));
}

// It lies below the header (670 of the editor's 700 pixels): a box of 420 x 180 in its middle,
// the title and the message in it, and no button (it goes once a room opens).
TEST(SessionRoomPanelComponent, SaysNoRoomIsOpenInABoxInTheMiddleOfItsArea)
{
    SessionRoomPanelComponent panel;
    panel.setSize(960, 670);
    EXPECT_EQ(panel.getNumChildComponents(), 2);
    EXPECT_EQ(labelOf(panel, 0).getText().toStdString(), qv::orvela::core::kNoRoomOpenTitle);
    EXPECT_EQ(&labelOf(panel, 1), &panel.getMessageLabel());
    EXPECT_EQ(labelOf(panel, 0).getBounds(), juce::Rectangle<int>(286, 261, 388, 18)); // box (270, 245)
    EXPECT_EQ(labelOf(panel, 1).getBounds(), juce::Rectangle<int>(286, 289, 388, 120));
    EXPECT_FLOAT_EQ(labelOf(panel, 1).getFont().getHeight(), 14.0f);
    EXPECT_EQ(labelOf(panel, 1).findColour(juce::Label::textColourId), Palette::text);
}

TEST(SessionRoomPanelComponent, DimsEverythingBelowTheHeaderAndDrawsTheBox)
{
    const juce::Colour editorColour{0xFF0D1016};
    const juce::Colour headerColour{0xFF1A2029};
    struct Editor : juce::Component
    {
        explicit Editor(juce::Colour colour) : background(colour) {}
        void paint(juce::Graphics& g) override
        {
            g.fillAll(background);
            g.setColour(juce::Colour(0xFF1A2029));
            g.fillRect(0, 0, getWidth(), 30);
        }
        juce::Colour background;
        SessionRoomPanelComponent panel;
    } editor(editorColour);
    editor.setSize(960, 700);
    editor.addChildComponent(editor.panel);
    editor.panel.setBounds(0, 30, 960, 670);
    editor.panel.setShown(true);
    ASSERT_TRUE(editor.panel.isVisible());
    const auto image = qv::test::paintComponent(editor);

    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(500, 15), headerColour)) << "the header stays as it is";
    const auto dimmed = editorColour.overlaidWith(Palette::overlayDim);
    for (const auto& p : {juce::Point<int>(3, 33), juce::Point<int>(955, 690), juce::Point<int>(100, 430)})
        EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(p.x, p.y), dimmed)) << p.toString();
    // Inside the box (270, 275, 420, 180 in the editor), left of the text and below it, away from
    // the outline.
    for (const auto& p : {juce::Point<int>(278, 370), juce::Point<int>(480, 448), juce::Point<int>(681, 330)})
        EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(p.x, p.y), Palette::panel)) << p.toString();

    editor.panel.setShown(false);
    EXPECT_TRUE(qv::test::coloursNear(qv::test::paintComponent(editor).getPixelAt(3, 33), editorColour));

    // Under a notice (whose box is lower, and placed on the whole editor) the panel's box showed
    // as a band below the notice's: while covered, the panel keeps its dim and drops its box.
    editor.panel.setShown(true);
    editor.panel.setBoxShown(false);
    const auto covered = qv::test::paintComponent(editor);
    for (const auto& p : {juce::Point<int>(278, 370), juce::Point<int>(480, 448), juce::Point<int>(3, 33)})
        EXPECT_TRUE(qv::test::coloursNear(covered.getPixelAt(p.x, p.y), dimmed)) << p.toString();
    EXPECT_FALSE(labelOf(editor.panel, 0).isVisible());
    EXPECT_FALSE(editor.panel.getMessageLabel().isVisible());
    editor.panel.setBoxShown(true);
    EXPECT_TRUE(qv::test::coloursNear(qv::test::paintComponent(editor).getPixelAt(480, 448), Palette::panel));
    EXPECT_TRUE(editor.panel.getMessageLabel().isVisible());
}
} // namespace
