// The room editor's layout, its widgets as built, and what it paints.
#include "tests/editor/panels/room/RoomComponentTestSupport.h"

#include "editor/panels/room/RoomEditorLayout.h"
#include "editor/shell/EditorPalette.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/theme/EmbeddedTypeface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <stdexcept>

namespace
{
using namespace qv::orvela;
using qv::orvela::test::RoomComponentTest;
using R = juce::Rectangle<int>;
namespace Palette = qv::orvela::EditorPalette;

// Expected bounds for one editor size, in the editor's own coordinates. The fields are filled by
// position and sixteen of them share one type, so two swapped rectangles still compile; keep new
// values in declaration order.
struct RoomLayoutCase
{
    int width, height;
    // Height, damping and scatter are left out: a group's first and last slider pin the rows
    // between them. EveryRowGivesItsLabelSixtyPixelsAndTheControlTheRest checks every row at a
    // single size.
    R panel, header, preview, name, nameHint, dimensionTitle, presetBox, widthSlider, depthSlider, divider,
        materialTitle, materialBox, absorbSlider, rt60Slider, cancel, save;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoomLayoutCase. Without it a failing case would be shown as raw bytes instead of, say, "960 x
// 450".
void PrintTo(const RoomLayoutCase& c, std::ostream* os)
{
    *os << c.width << " x " << c.height;
}

// RoomComponentTest already brings in testing::Test, so only the parameter interface is added.
// TestWithParam would add a second Test base.
class RoomComponentLayout : public RoomComponentTest, public ::testing::WithParamInterface<RoomLayoutCase>
{
};

TEST_P(RoomComponentLayout, PanelCentredPreviewLeftFormRightGapsShared)
{
    const auto& c = GetParam();
    // JUCE calls resized() synchronously when the size changes, so the widgets' bounds can be read
    // straight away without pumping messages.
    editor->setBounds(0, 0, c.width, c.height);

    // Panel and divider are painted and have no widget to ask, so their rectangles come from the
    // layout function. The widgets are then read as placed, which also shows that the editor
    // applies that same layout.
    const auto layout = layOutRoomEditor(c.width, c.height);
    EXPECT_EQ(layout.panel, c.panel);
    EXPECT_EQ(layout.divider, c.divider);
    // The confirmation box covers the whole editor, not just the panel.
    EXPECT_EQ(confirmation().getBounds(), R(0, 0, c.width, c.height));
    // The title is a child of the header bar; it is the bar, its parent, that has to span the top
    // of the panel.
    EXPECT_EQ(headerTitle().getParentComponent()->getBounds(), c.header);
    EXPECT_EQ(preview().getBounds(), c.preview);
    EXPECT_EQ(nameEditor().getBounds(), c.name);
    EXPECT_EQ(widget<juce::Label>("roomNameHint").getBounds(), c.nameHint);
    EXPECT_EQ(widget<juce::Label>("dimensionTitle").getBounds(), c.dimensionTitle);
    EXPECT_EQ(sizePresetBox().getBounds(), c.presetBox);
    EXPECT_EQ(slider("width").getBounds(), c.widthSlider);
    EXPECT_EQ(slider("depth").getBounds(), c.depthSlider);
    EXPECT_EQ(widget<juce::Label>("materialTitle").getBounds(), c.materialTitle);
    EXPECT_EQ(materialBox().getBounds(), c.materialBox);
    EXPECT_EQ(slider("absorb").getBounds(), c.absorbSlider);
    EXPECT_EQ(slider("rt60").getBounds(), c.rt60Slider);
    EXPECT_EQ(cancelButton().getBounds(), c.cancel);
    EXPECT_EQ(saveButton().getBounds(), c.save);
}

// Worked through for 960 x 700: the panel is 70 % of the width, 672. Less 12 px margins and 24 px
// between the columns, 624 remains, 312 for each column. Below the 30 px header and inside the
// margins 352 px of height remain. The form's fixed parts take 304 of it, and the other 48 make
// three gaps of 16. At a panel height of 405 only 47 is left: gaps of 15, with the spare 2 px
// falling above the buttons, which stay at the bottom margin.
INSTANTIATE_TEST_SUITE_P(
    RoomComponent, RoomComponentLayout,
    ::testing::Values(
        // The editor's size: gaps of 16 px, the name's hint in the first, the divider in the
        // middle of the second.
        RoomLayoutCase{960, 700, R(144, 147, 672, 406), R(144, 147, 672, 30), R(156, 189, 312, 352),
                       R(492, 189, 312, 24), R(492, 213, 312, 16), R(492, 229, 312, 18), R(552, 259, 252, 18),
                       R(552, 279, 252, 22), R(552, 323, 252, 22), R(492, 352, 312, 1), R(492, 361, 312, 18),
                       R(552, 391, 252, 18), R(552, 411, 252, 22), R(552, 477, 252, 22), R(552, 515, 90, 26),
                       R(654, 515, 90, 26)},
        // Larger: the panel is wider but no higher than 406 px.
        RoomLayoutCase{1280, 1024, R(192, 309, 896, 406), R(192, 309, 896, 30), R(204, 351, 424, 352),
                       R(652, 351, 424, 24), R(652, 375, 424, 16), R(652, 391, 424, 18), R(712, 421, 364, 18),
                       R(712, 441, 364, 22), R(712, 485, 364, 22), R(652, 514, 424, 1), R(652, 523, 424, 18),
                       R(712, 553, 364, 18), R(712, 573, 364, 22), R(712, 639, 364, 22), R(768, 677, 90, 26),
                       R(870, 677, 90, 26)},
        // Just under 451 px high the panel is 90 % of the height: 405 px, gaps of 15.
        RoomLayoutCase{960, 450, R(144, 22, 672, 405), R(144, 22, 672, 30), R(156, 64, 312, 351), R(492, 64, 312, 24),
                       R(492, 88, 312, 15), R(492, 103, 312, 18), R(552, 133, 252, 18), R(552, 153, 252, 22),
                       R(552, 197, 252, 22), R(492, 226, 312, 1), R(492, 234, 312, 18), R(552, 264, 252, 18),
                       R(552, 284, 252, 22), R(552, 350, 252, 22), R(552, 389, 90, 26), R(654, 389, 90, 26)},
        // Too small for the form: no gaps, no divider, rows cut at the buttons, buttons centred on
        // the form even where that leaves it.
        RoomLayoutCase{400, 300, R(60, 15, 280, 270), R(60, 15, 280, 30), R(72, 57, 116, 216), R(212, 57, 116, 24),
                       R(212, 81, 116, 0), R(212, 81, 116, 18), R(272, 111, 56, 18), R(272, 131, 56, 22),
                       R(272, 175, 56, 22), R(212, 197, 116, 0), R(212, 197, 116, 18), R(272, 227, 56, 18),
                       R(272, 247, 56, 0), R(272, 247, 56, 0), R(174, 247, 90, 26), R(276, 247, 90, 26)},
        // Tiny: nothing gets a negative size.
        RoomLayoutCase{10, 10, R(1, 0, 7, 9), R(1, 0, 7, 9), R(13, 42, 0, 0), R(16, 42, 0, 0), R(16, 42, 0, 0),
                       R(16, 42, 0, 0), R(16, 44, 0, 0), R(16, 42, 0, 0), R(16, 42, 0, 0), R(16, 42, 0, 0),
                       R(16, 42, 0, 0), R(16, 44, 0, 0), R(16, 42, 0, 0), R(16, 42, 0, 0), R(-80, 42, 90, 0),
                       R(22, 42, 90, 0)}));

// No size is set here; the numbers are those of the 960 x 700 layout, so the test depends on the
// fixture giving the editor that size.
TEST_F(RoomComponentTest, EveryRowGivesItsLabelSixtyPixelsAndTheControlTheRest)
{
    struct Row
    {
        const char* label;
        const char* control;
        R labelBounds, controlBounds;
    };
    // Rows follow each other every 22 px: 257, 279, 301, 323, and from 389 for the material group.
    // Sliders fill the height of their row, while the two combo boxes are 18 px high and sit 2 px
    // lower, as in 257 + 2 = 259.
    const Row rows[] = {
        {"sizePresetLabel", "sizePreset", R(492, 257, 60, 22), R(552, 259, 252, 18)},
        {"widthLabel", "widthSlider", R(492, 279, 60, 22), R(552, 279, 252, 22)},
        {"heightLabel", "heightSlider", R(492, 301, 60, 22), R(552, 301, 252, 22)},
        {"depthLabel", "depthSlider", R(492, 323, 60, 22), R(552, 323, 252, 22)},
        {"materialLabel", "material", R(492, 389, 60, 22), R(552, 391, 252, 18)},
        {"absorbLabel", "absorbSlider", R(492, 411, 60, 22), R(552, 411, 252, 22)},
        {"dampingLabel", "dampingSlider", R(492, 433, 60, 22), R(552, 433, 252, 22)},
        {"scatterLabel", "scatterSlider", R(492, 455, 60, 22), R(552, 455, 252, 22)},
        {"rt60Label", "rt60Slider", R(492, 477, 60, 22), R(552, 477, 252, 22)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(widget<juce::Label>(row.label).getBounds(), row.labelBounds);
        EXPECT_EQ(widget<juce::Component>(row.control).getBounds(), row.controlBounds);
    }
}

TEST(RoomEditorLayout, PanelHeightIsNinetyPercentUpToFourHundredAndSixPixels)
{
    struct Case
    {
        int width, height, panelWidth, panelHeight;
    };
    // The cases surround the cap: 90 % of 451 is 405.9, which rounds to 406, while 450 gives
    // exactly 405. At 15 x 5 the products are the halves 10.5 and 4.5, and both are expected to
    // come out as the lower number. An empty editor gives an empty panel.
    for (const auto& c : {Case{960, 700, 672, 406}, Case{960, 451, 672, 406}, Case{960, 450, 672, 405},
                          Case{961, 300, 673, 270}, Case{15, 5, 10, 4}, Case{0, 0, 0, 0}})
    {
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
        const auto panel = layOutRoomEditor(c.width, c.height).panel;
        EXPECT_EQ(panel.getWidth(), c.panelWidth);
        EXPECT_EQ(panel.getHeight(), c.panelHeight);
        // Integer division drops the odd half pixel, so the spare pixel lands right of or below
        // the panel: (5 - 4) / 2 puts the top at 0.
        EXPECT_EQ(panel.getX(), (c.width - c.panelWidth) / 2);
        EXPECT_EQ(panel.getY(), (c.height - c.panelHeight) / 2);
    }
}

TEST_F(RoomComponentTest, BuildsTheFormWithItsTextsRangesAndTooltips)
{
    // One row for each slider, in the order of the form. The name is the stem of the widget names:
    // "width" leads to "widthSlider" and "widthLabel". Label and slider share one tooltip, so
    // hovering over either explains the value.
    struct SliderCase
    {
        const char* name;
        const char* label;
        double minimum, maximum, initial;
        int decimals;
        const char* suffix;
        const char* tooltip;
    };
    const SliderCase sliders[] = {
        {"width", "Width", 1.0, 30.0, 12.0, 1, " m", "Size of the room left to right, in metres."},
        {"height", "Height", 1.0, 30.0, 12.0, 1, " m", "Size of the room floor to ceiling, in metres."},
        {"depth", "Depth", 1.0, 30.0, 12.0, 1, " m", "Size of the room front to back, in metres."},
        {"absorb", "Absorb", 0.0, 1.0, 0.2, 2, "",
         "How much sound the walls swallow per bounce: 0 is mirror-hard, 1 swallows everything."},
        {"damping", "Damping", 0.0, 1.0, 0.4, 2, "",
         "How much faster the highs die away than the lows: soft rooms sound darker as they ring out."},
        {"scatter", "Scatter", 0.0, 1.0, 0.5, 2, "",
         "How rough the walls are: rough surfaces diffuse the reverb, smooth ones keep it even."},
        {"rt60", "RT60", 0.1, 10.0, 1.5, 1, " s",
         "How long the reverb tail rings: the time it takes to fall away by 60 dB, in seconds."},
    };
    const auto embeddedName = qv::uicore::getEmbeddedTypeface().getTypefaceName();
    for (const auto& c : sliders)
    {
        SCOPED_TRACE(c.name);
        auto& s = slider(c.name);
        auto& label = widget<juce::Label>(juce::String(c.name) + "Label");
        EXPECT_EQ(label.getText(), c.label);
        EXPECT_EQ(label.getTooltip(), c.tooltip);
        EXPECT_EQ(s.getTooltip(), c.tooltip);
        EXPECT_EQ(label.findColour(juce::Label::textColourId), Palette::mutedText);
        EXPECT_EQ(label.getFont().getTypefaceName(), embeddedName);
        EXPECT_EQ(s.getSliderStyle(), juce::Slider::LinearHorizontal);
        EXPECT_EQ(s.getTextBoxPosition(), juce::Slider::TextBoxRight);
        EXPECT_TRUE(s.isTextBoxEditable());
        EXPECT_EQ(s.getTextBoxWidth(), 60);
        EXPECT_EQ(s.getTextBoxHeight(), 22);
        // The ranges come from the float limits table the room reader clamps with.
        EXPECT_FLOAT_EQ(static_cast<float>(s.getMinimum()), static_cast<float>(c.minimum));
        EXPECT_FLOAT_EQ(static_cast<float>(s.getMaximum()), static_cast<float>(c.maximum));
        // An interval of 0 means no snapping to steps. JUCE then has no step from which to derive
        // a sensible number of decimals, so the displayed decimals are checked on their own.
        EXPECT_EQ(s.getInterval(), 0.0) << "continuous";
        EXPECT_EQ(s.getNumDecimalPlacesToDisplay(), c.decimals);
        EXPECT_EQ(s.getTextValueSuffix(), c.suffix);
        // Narrowed to float on both sides because a start value held as float does not equal the
        // double literal: 0.2f widened is about 0.200000003.
        EXPECT_FLOAT_EQ(static_cast<float>(s.getValue()), static_cast<float>(c.initial));
    }
    // Decimals and suffix are checked together in the finished text: one decimal and a unit for
    // metres and seconds, two decimals and no unit for the acoustic fractions.
    EXPECT_EQ(slider("width").getTextFromValue(12.0), "12.0 m");
    EXPECT_EQ(slider("rt60").getTextFromValue(1.5), "1.5 s");
    EXPECT_EQ(slider("absorb").getTextFromValue(0.2), "0.20");

    EXPECT_EQ(nameEditor().getTextToShowWhenEmpty(), "Room name");
    EXPECT_EQ(nameEditor().getTooltip(), "Name this room is listed and saved under.");
    EXPECT_FALSE(nameEditor().isMultiLine());
    EXPECT_EQ(nameEditor().getFont().getTypefaceName(), embeddedName);
    EXPECT_EQ(widget<juce::Label>("dimensionTitle").getText(), "DIMENSION");
    EXPECT_EQ(widget<juce::Label>("materialTitle").getText(), "WALL MATERIAL");
    EXPECT_EQ(widget<juce::Label>("sizePresetLabel").getText(), "Preset");
    EXPECT_EQ(widget<juce::Label>("materialLabel").getText(), "Material");
    EXPECT_EQ(saveButton().getButtonText(), "Save");
    EXPECT_EQ(saveButton().getTooltip(),
              "Save the room under this name and size, and open it. Unavailable until the room has a name.");
    EXPECT_EQ(cancelButton().getButtonText(), "Cancel");
    EXPECT_EQ(cancelButton().getTooltip(), "Close without saving. Unavailable until a room exists.");
    EXPECT_EQ(headerTitle().getTooltip(),
              "A room holds its own gestures and its own size; only one is open at a time.");
    // The cast to a reference throws std::bad_cast if the button carries no tooltip, which fails
    // the test instead of dereferencing null.
    EXPECT_EQ(dynamic_cast<juce::SettableTooltipClient&>(headerCloseButton()).getTooltip(),
              "Close without saving. Unavailable until a room exists.");
    EXPECT_EQ(preview().getTooltip(), "The room as the listener stands in it. Drag to orbit, scroll to zoom.");
    // The resting state: the preview gives way only while the confirmation box is shown.
    EXPECT_TRUE(preview().isVisible());
    EXPECT_FALSE(confirmation().isVisible());
}

// The editor builds the room editor as a member, before it sets its look-and-feel, and adds it
// as a child afterwards: the sliders' text boxes must still end up in the editor's look.
TEST_F(RoomComponentTest, SliderTextBoxesTakeTheLookOfTheEditorTheyAreAddedTo)
{
    // Looks the text box up afresh on each call. JUCE's slider replaces its text box when its
    // look-and-feel changes, so a reference kept from before the editor is added to the window
    // would dangle.
    const auto textBoxOf = [](juce::Slider& s) -> juce::Label&
    {
        for (auto* child : s.getChildren())
            if (auto* label = dynamic_cast<juce::Label*>(child))
                return *label;
        // Reaching this point fails the test through the exception; there is no label to return a
        // reference to.
        throw std::runtime_error("the slider has no text box");
    };
    // With no look of its own, the editor falls back to its parent's, or to JUCE's default while
    // it has no parent. That recreates the state in which the sliders are first built.
    editor->setLookAndFeel(nullptr);
    // Makes sure the starting colour differs; otherwise the checks after adding the editor would
    // pass even if the text boxes never changed.
    ASSERT_NE(textBoxOf(slider("width")).findColour(juce::Label::outlineColourId), Palette::outline);

    juce::Component window;
    window.setLookAndFeel(&lookAndFeel);
    window.addChildComponent(*editor);

    for (const auto* name : qv::orvela::test::roomSliderNames)
    {
        SCOPED_TRACE(name);
        auto& box = textBoxOf(slider(name));
        EXPECT_EQ(box.findColour(juce::Label::outlineColourId), Palette::outline);
        EXPECT_EQ(box.getFont().getTypefaceName(), qv::uicore::getEmbeddedTypeface().getTypefaceName());
    }
    // The window is a local and the editor belongs to the fixture, so the editor is detached
    // before the window goes. The window then lets go of the look-and-feel it only borrowed.
    window.removeChildComponent(editor.get());
    window.setLookAndFeel(nullptr);
}

TEST_F(RoomComponentTest, PresetBoxesListTheirEntriesAndShowCustomWithoutOfferingIt)
{
    const std::vector<std::string> sizes{"Booth",    "Car",        "Bathroom",   "Bedroom",    "Studio",
                                         "Kitchen",  "Small Room", "Large Room", "Live Venue", "Church",
                                         "Corridor", "Cathedral",  "Station",    "Custom"};
    const std::vector<std::string> materials{"Concrete", "Brick",   "Glass",         "Wood",
                                             "Carpet",   "Curtain", "Acoustic Foam", "Custom"};
    // Holds references, so the box checked is the live widget and the name lists are not copied.
    struct Case
    {
        juce::ComboBox& box;
        const std::vector<std::string>& names;
    };
    for (const auto& c : {Case{sizePresetBox(), sizes}, Case{materialBox(), materials}})
    {
        // Has to stop the test on a mismatch: the loop below indexes the names by the box's item
        // count and would read past their end if the box had more.
        ASSERT_EQ(c.box.getNumItems(), static_cast<int>(c.names.size()));
        for (int i = 0; i < c.box.getNumItems(); ++i)
        {
            EXPECT_EQ(c.box.getItemText(i).toStdString(), c.names[static_cast<std::size_t>(i)]);
            // Ids are the index plus one, because JUCE reserves id 0 for "nothing selected". Item
            // texts are asked for by index but the enabled state by id, hence i in one call and i
            // + 1 in the other.
            EXPECT_EQ(c.box.getItemId(i), i + 1);
            // Only the last entry is disabled. For the 14 sizes, ids 1 to 13 can be picked and 14,
            // "Custom", can be shown but not chosen.
            EXPECT_EQ(c.box.isItemEnabled(i + 1), i + 1 < c.box.getNumItems()) << c.names[static_cast<std::size_t>(i)];
        }
        // The start values (12 m cubed, 0.2 / 0.4 / 0.5 / 1.5 s) are no preset.
        EXPECT_EQ(c.box.getText(), "Custom");
    }
}

TEST_F(RoomComponentTest, PaintsTheDimPanelAndDivider)
{
    // A room has to be open first, since menu entry 3 shows the settings of the open room.
    openNewRoom("Alpha");
    pickFromRoomMenu(3);
    const auto image = qv::test::paintComponent(*editor);

    struct Probe
    {
        int x, y;
        juce::Colour colour;
        const char* where;
    };
    // Points for the 960 x 700 layout, whose panel covers x 144 to 816 and y 147 to 553. x = 480
    // lies between the preview's right edge at 468 and the form's left at 492. The divider is the
    // single pixel row 352, in a gap running from 345 to 361, so rows 350 and 354 hit bare panel
    // and no widget.
    const Probe probes[] = {
        {20, 20, Palette::overlayDim, "dim outside the panel"},
        {900, 650, Palette::overlayDim, "dim right of and below the panel"},
        {480, 400, Palette::panel, "panel between preview and form"},
        {600, 352, Palette::outline, "divider"},
        {600, 350, Palette::panel, "just above the divider"},
        {600, 354, Palette::panel, "just below the divider"},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(p.x, p.y), p.colour, 3))
            << p.where << ": " << image.getPixelAt(p.x, p.y).toDisplayString(true);

    // Runs only when the variable is set and checks nothing, so ordinary runs write no file. JUCE
    // expects the folder to be an absolute path.
    if (const char* shots = std::getenv("ORVELA_SHOT_DIR"))
    {
        // For a person to look at: the editor over the edit view's background, at twice the size.
        auto picture = editor->createComponentSnapshot(editor->getLocalBounds(), true, 2.0f);
        // The snapshot keeps the transparency of the dimmed area, so it is drawn over an opaque
        // background; on its own the picture would not show the colours seen in the running
        // editor.
        juce::Image framed(juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true);
        {
            // The inner scope ends the Graphics object, and with it the drawing, before the image
            // is encoded.
            juce::Graphics g(framed);
            g.fillAll(Palette::windowBackground);
            g.drawImageAt(picture, 0, 0);
        }
        const auto file = juce::File(shots).getChildFile("room-editor.png");
        file.getParentDirectory().createDirectory();
        // A FileOutputStream starts at the end of an existing file, so without the delete a second
        // run would append its PNG to the old one.
        file.deleteFile();
        juce::FileOutputStream out(file);
        juce::PNGImageFormat().writeImageToStream(framed, out);
    }
}
} // namespace
