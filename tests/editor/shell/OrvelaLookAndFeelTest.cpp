/*
 * Renders controls into images off screen and compares chosen pixels with the palette, so a
 * changed colour or shape shows up as a wrong pixel. Some tests paint a whole component with the
 * look and feel attached to it; others call a single draw method directly on a prepared image,
 * which leaves out the component's own children. Fonts, window buttons and button positions are
 * checked by their returned values instead. Each test gets its own look and feel from the fixture,
 * and components it was attached to are detached again before they go.
 */
#include "editor/shell/OrvelaLookAndFeel.h"
#include "editor/shell/EditorPalette.h"
#include "uicore/buttons/CloseButton.h"
#include "uicore/buttons/MinusButton.h"
#include "uicore/theme/Theme.h"

#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace Palette = qv::orvela::EditorPalette;
using qv::test::coloursNear;

// Background for images that a draw method is expected to leave partly bare: a pixel still in this
// colour was not painted.
const juce::Colour kLookMagenta{0xFFFF00FF};

// The fixture has the same name as the class it tests, so inside this namespace the tested class
// must be written with its full qualification.
class OrvelaLookAndFeel : public ::testing::Test
{
protected:
    // Built anew for each test. It outlives the components local to a test body, since those are
    // destroyed before the fixture is.
    qv::orvela::OrvelaLookAndFeel lookAndFeel;
};

// A 60 x 24 text button without text: (30, 12) is plain fill, column 0 lies under the outline.
juce::Image paintButton(juce::TextButton& button, qv::orvela::OrvelaLookAndFeel& lookAndFeel)
{
    button.setLookAndFeel(&lookAndFeel);
    button.setBounds(0, 0, 60, 24);
    auto image = qv::test::paintComponent(button);
    // The framework expects no component to hold on to a look and feel that is being deleted, so
    // the button is returned with none set and the caller may keep it for as long as it likes.
    button.setLookAndFeel(nullptr);
    return image;
}

TEST_F(OrvelaLookAndFeel, TextButtonFillAndOutlineFollowItsState)
{
    // The amount is the share of the way from panel to selection. With a channel at 40 in the
    // panel and 140 in the selection, hovering gives 40 + 0.25 * 100 = 65 and pressing 40 + 0.45 *
    // 100 = 85.
    const auto hover = Palette::panel.interpolatedWith(Palette::selection, 0.25f);
    const auto press = Palette::panel.interpolatedWith(Palette::selection, 0.45f);
    struct Case
    {
        const char* name;
        juce::Button::ButtonState state;
        bool toggled;
        juce::Colour fill, outline;
    };
    // Being toggled on changes the fill and keeps the normal outline, while hovering and pressing
    // change both.
    const Case cases[] = {
        {"normal", juce::Button::buttonNormal, false, Palette::panel, Palette::outline},
        {"on", juce::Button::buttonNormal, true, Palette::buttonOn, Palette::outline},
        {"hovered", juce::Button::buttonOver, false, hover, Palette::selection},
        {"pressed", juce::Button::buttonDown, false, press, Palette::selection},
    };
    for (const auto& c : cases)
    {
        juce::TextButton button;
        button.setToggleState(c.toggled, juce::dontSendNotification);
        // Sets hovered or pressed directly, so the result doesn't depend on where the real pointer
        // is.
        button.setState(c.state);
        const auto image = paintButton(button, lookAndFeel);
        EXPECT_TRUE(coloursNear(image.getPixelAt(30, 12), c.fill))
            << c.name << " " << image.getPixelAt(30, 12).toDisplayString(true);
        EXPECT_TRUE(coloursNear(image.getPixelAt(0, 12), c.outline))
            << c.name << " " << image.getPixelAt(0, 12).toDisplayString(true);
    }
}

// Unavailable, a text button fades whole, as the icon buttons do: on a panel of its own fill
// colour (the room editor's Save) a faded fill alone left it looking available.
TEST_F(OrvelaLookAndFeel, DisabledTextButtonFadesItsOutlineAsIconButtonsDo)
{
    // An opaque ground in the button's own fill colour. The faded button is blended onto it, so
    // the expected pixels can be worked out from the palette.
    struct Panel : juce::Component
    {
        void paint(juce::Graphics& g) override { g.fillAll(Palette::panel); }
    };
    // A component counts as disabled when its parent is, even with its own flag untouched, so both
    // ways must give the same picture.
    for (const bool throughParent : {false, true})
    {
        SCOPED_TRACE(throughParent ? "disabled through its parent" : "disabled itself");
        Panel parent;
        parent.setSize(60, 24);
        juce::TextButton button;
        parent.addAndMakeVisible(button);
        button.setLookAndFeel(&lookAndFeel);
        button.setBounds(parent.getLocalBounds());
        (throughParent ? static_cast<juce::Component&>(parent) : button).setEnabled(false);
        // Painting the parent, not the button alone, puts the panel's colour behind the
        // translucent pixels.
        const auto image = qv::test::paintComponent(parent);
        button.setLookAndFeel(nullptr);
        // The outline keeps 0.4 of its strength over the panel: a channel at 100 over one at 50
        // becomes 50 + 0.4 * 50 = 70. The amount is a plain number here, while the text test below
        // takes Theme::disabledAlpha, so a change of that constant has to be looked at here too.
        const auto faded = Palette::panel.overlaidWith(Palette::outline.withMultipliedAlpha(0.4f));
        EXPECT_TRUE(coloursNear(image.getPixelAt(0, 12), faded, 3)) << image.getPixelAt(0, 12).toDisplayString(true);
        // Fading the fill over the same colour changes nothing (0.4 of it plus 0.6 of it), so the
        // middle must still be the panel's colour. The tolerance of 3 allows for rounding in the
        // blend.
        EXPECT_TRUE(coloursNear(image.getPixelAt(30, 12), Palette::panel, 3))
            << image.getPixelAt(30, 12).toDisplayString(true);
    }
}

// A disabled button's text is the framework's text of an enabled one in the colour faded as far
// as the outline (not by the framework's own amount), whichever colour the button has and
// whatever its state and edges: the images must be equal to the pixel.
TEST_F(OrvelaLookAndFeel, DisabledTextButtonTextIsTheEnabledTextFadedAsItsOutline)
{
    // edges holds the framework's connected-edge flags combined by OR, with 0 for a free-standing
    // button. ownColour sets the text colour of the off state only.
    struct Case
    {
        const char* name;
        bool ownColour, toggled;
        int edges;
    };
    const Case cases[] = {
        {"look's colour", false, false, 0},
        {"own colour", true, false, 0},
        {"toggled on", false, true, 0},
        {"connected on both sides", true, false, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight}};
    // Draws the text alone on a transparent image, without the button's fill or outline, so a
    // difference between two images can come only from the text.
    const auto textOf = [this](juce::TextButton& button)
    {
        juce::Image image(juce::Image::ARGB, 90, 24, true);
        juce::Graphics g(image);
        lookAndFeel.drawButtonText(g, button, false, false);
        return image;
    };
    // Compares exactly, without a tolerance. It walks the size of the first image, which is enough
    // because textOf makes them all 90 x 24.
    const auto equal = [](const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto colourId = c.toggled ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
        // Gives the three buttons the same text, size, toggle state and edges, so that afterwards
        // they differ only in text colour and in being enabled.
        const auto make = [this, &c](juce::TextButton& button)
        {
            button.setLookAndFeel(&lookAndFeel);
            button.setButtonText("Render again");
            button.setSize(90, 24);
            button.setToggleState(c.toggled, juce::dontSendNotification);
            button.setConnectedEdges(c.edges);
            if (c.ownColour)
                button.setColour(juce::TextButton::textColourOffId, juce::Colour(0xFFE0B040));
        };
        juce::TextButton disabled, faded, fadedByHalf;
        for (auto* button : {&disabled, &faded, &fadedByHalf})
            make(*button);
        disabled.setEnabled(false);
        const juce::Colour colour = lookAndFeel.findColour(colourId);
        // The colour the text has before fading: the button's own one where it was set and
        // applies, otherwise the look's colour for the toggle state.
        const juce::Colour text = c.ownColour && !c.toggled ? juce::Colour(0xFFE0B040) : colour;
        // This button stays enabled and gets the fade through its colour. If the disabled button
        // were faded a second time by the framework, its image would come out weaker than this
        // one.
        faded.setColour(colourId, text.withMultipliedAlpha(qv::uicore::Theme::disabledAlpha));
        // Half strength is what the framework itself applies to disabled text. This third button
        // proves that the exact comparison would notice that amount.
        fadedByHalf.setColour(colourId, text.withMultipliedAlpha(0.5f));

        const juce::Image drawn = textOf(disabled);
        EXPECT_TRUE(equal(drawn, textOf(faded)));
        EXPECT_FALSE(equal(drawn, textOf(fadedByHalf))) << "the comparison tells the fades apart";
        for (auto* button : {&disabled, &faded, &fadedByHalf})
            button->setLookAndFeel(nullptr);
    }
}

TEST_F(OrvelaLookAndFeel, TitleBarTextButtonBlendsIntoTheBar)
{
    juce::DocumentWindow window("Orvela", juce::Colours::black, juce::DocumentWindow::allButtons, false);
    juce::TextButton button;
    // Red is a colour the title bar's fill can't be mistaken for: the test fails if the button's
    // own colour is used inside a document window.
    button.setColour(juce::TextButton::buttonColourId, juce::Colours::red);
    // ResizableWindow hides the methods for adding and removing children behind its own versions,
    // meant to steer callers to a content component. The cast reaches those of Component.
    static_cast<juce::Component&>(window).addAndMakeVisible(button);
    const auto image = paintButton(button, lookAndFeel);
    EXPECT_TRUE(coloursNear(image.getPixelAt(30, 12), Palette::titleBar))
        << image.getPixelAt(30, 12).toDisplayString(true);
    static_cast<juce::Component&>(window).removeChildComponent(&button);
}

// There is nothing to compare here: the test passes when painting at sizes 0 and 1 returns without
// a crash or an exception.
TEST_F(OrvelaLookAndFeel, TinyControlsPaintWithoutFailing)
{
    juce::TextButton button;
    juce::Label label;
    for (auto* c : {static_cast<juce::Component*>(&button), static_cast<juce::Component*>(&label)})
    {
        c->setLookAndFeel(&lookAndFeel);
        for (int size : {0, 1})
        {
            c->setBounds(0, 0, size, size);
            // The image has a fixed size of 2 x 2 because one made to the component's size would
            // have no pixels at size 0.
            juce::Image image(juce::Image::ARGB, 2, 2, true);
            juce::Graphics g(image);
            c->paintEntireComponent(g, false);
        }
        c->setLookAndFeel(nullptr);
    }
}

// Returns the pixel with the most green, the first one in reading order on a tie, or transparent
// black when no pixel has green. The label tests use lime text on blue with a red outline, so
// green comes from the text alone, and the strongest pixel is one a letter covers fully, not a
// softened edge.
juce::Colour strongestPixel(const juce::Image& image)
{
    juce::Colour strongest{0x00000000};
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getGreen() > strongest.getGreen())
                strongest = image.getPixelAt(x, y);
    return strongest;
}

// Calls drawLabel directly, so an open text editor, which is a child of the label, is not in the
// image.
juce::Image paintLabel(juce::Label& label, qv::orvela::OrvelaLookAndFeel& lookAndFeel)
{
    return qv::test::paintInto(120, 40, juce::Colours::black,
                               [&](juce::Graphics& g) { lookAndFeel.drawLabel(g, label); });
}

TEST_F(OrvelaLookAndFeel, LabelDrawsBackgroundOutlineAndTextDimmedWhenDisabled)
{
    juce::Component parent;
    juce::Label label("title", "MMMM");
    parent.addAndMakeVisible(label);
    label.setBounds(0, 0, 120, 40);
    // Letters this large have strokes wide enough to cover whole pixels, which strongestPixel
    // relies on to find the text's full colour.
    label.setFont(juce::Font(30.0f));
    label.setColour(juce::Label::backgroundColourId, juce::Colours::blue);
    label.setColour(juce::Label::outlineColourId, juce::Colours::red);
    label.setColour(juce::Label::textColourId, juce::Colours::lime);

    auto image = paintLabel(label, lookAndFeel);
    EXPECT_TRUE(coloursNear(image.getPixelAt(3, 3), juce::Colours::blue));
    EXPECT_TRUE(coloursNear(image.getPixelAt(0, 20), juce::Colours::red));
    EXPECT_GT(strongestPixel(image).getGreen(), 250);

    parent.setEnabled(false);
    image = paintLabel(label, lookAndFeel);
    // Text at half strength over the background: lime (0, 255, 0) on blue (0, 0, 255) gives about
    // (0, 128, 128).
    const auto dimmed = juce::Colours::blue.interpolatedWith(juce::Colours::lime, 0.5f);
    EXPECT_TRUE(coloursNear(strongestPixel(image), dimmed, 4)) << strongestPixel(image).toDisplayString(true);
    EXPECT_TRUE(coloursNear(image.getPixelAt(0, 20), juce::Colours::red)); // the outline stays
}

TEST_F(OrvelaLookAndFeel, LabelBeingEditedShowsOnlyBackgroundAndOutline)
{
    juce::Label label("name", "MMMM");
    label.setBounds(0, 0, 120, 40);
    label.setFont(juce::Font(30.0f));
    label.setColour(juce::Label::backgroundColourId, juce::Colours::blue);
    label.setColour(juce::Label::outlineColourId, juce::Colours::red);
    label.setColour(juce::Label::textColourId, juce::Colours::lime);
    label.setEditable(true);
    label.showEditor();
    // Without an open editor the label would draw its text as usual, and the checks below would
    // test the wrong state.
    ASSERT_TRUE(label.isBeingEdited());

    const auto image = paintLabel(label, lookAndFeel);
    EXPECT_LT(strongestPixel(image).getGreen(), 10);
    EXPECT_TRUE(coloursNear(image.getPixelAt(3, 3), juce::Colours::blue));
    EXPECT_TRUE(coloursNear(image.getPixelAt(0, 20), juce::Colours::red));
    // True discards what the editor holds, so closing it leaves the label's text as it was.
    label.hideEditor(true);
}

// position is a pixel coordinate along the slider, not a slider value. The slider itself needs no
// bounds, since the area to draw in is passed separately and may lie anywhere in the 200 x 200
// image.
juce::Image paintSlider(qv::orvela::OrvelaLookAndFeel& lookAndFeel, juce::Slider::SliderStyle style,
                        juce::Rectangle<int> area, float position)
{
    juce::Slider slider(style, juce::Slider::NoTextBox);
    slider.setLookAndFeel(&lookAndFeel);
    auto image =
        qv::test::paintInto(200, 200, kLookMagenta,
                            [&](juce::Graphics& g)
                            {
                                lookAndFeel.drawLinearSlider(g, area.getX(), area.getY(), area.getWidth(),
                                                             area.getHeight(), position, 0.0f, 0.0f, style, slider);
                            });
    slider.setLookAndFeel(nullptr);
    return image;
}

TEST_F(OrvelaLookAndFeel, LinearSliderDrawsTrackValuePartAndThumb)
{
    // Track (10, 8.5, 180, 3), value part up to x = 100, thumb of diameter 11 at (100, 10).
    for (auto style : {juce::Slider::LinearHorizontal, juce::Slider::TwoValueHorizontal, juce::Slider::LinearBar})
    {
        const auto image = paintSlider(lookAndFeel, style, {10, 0, 180, 20}, 100.0f);
        EXPECT_TRUE(coloursNear(image.getPixelAt(50, 10), Palette::selection)) << style;
        EXPECT_TRUE(coloursNear(image.getPixelAt(150, 10), Palette::inset)) << style;
        EXPECT_TRUE(coloursNear(image.getPixelAt(100, 10), Palette::accent)) << style;
        // Four pixels below the centre is outside the track, which ends at y = 11.5, but within
        // the thumb's radius of 5.5, so only the thumb can have coloured it.
        EXPECT_TRUE(coloursNear(image.getPixelAt(100, 14), Palette::accent)) << style;
        EXPECT_TRUE(coloursNear(image.getPixelAt(150, 3), kLookMagenta)) << style;
    }
    // Vertical: track (8.5, 10, 3, 180), value part from y = 100 down to the bottom.
    for (auto style : {juce::Slider::LinearVertical, juce::Slider::ThreeValueVertical})
    {
        const auto image = paintSlider(lookAndFeel, style, {0, 10, 20, 180}, 100.0f);
        // The value part of a vertical slider grows from the bottom: it covers y = 100 to 190, so
        // 150 lies in it and 50 is bare track.
        EXPECT_TRUE(coloursNear(image.getPixelAt(10, 150), Palette::selection)) << style;
        EXPECT_TRUE(coloursNear(image.getPixelAt(10, 50), Palette::inset)) << style;
        EXPECT_TRUE(coloursNear(image.getPixelAt(10, 100), Palette::accent)) << style;
    }
}

TEST_F(OrvelaLookAndFeel, SliderPositionLeftOfTheTrackShowsNoValuePart)
{
    // The track starts at x = 10, so a value part up to x = 2 would be 2 - 10 = -8 wide. None may
    // appear, while the thumb is still drawn at the position given.
    const auto image = paintSlider(lookAndFeel, juce::Slider::LinearHorizontal, {10, 0, 180, 20}, 2.0f);
    EXPECT_TRUE(coloursNear(image.getPixelAt(20, 10), Palette::inset));
    EXPECT_TRUE(coloursNear(image.getPixelAt(2, 10), Palette::accent));
}

TEST_F(OrvelaLookAndFeel, NonLinearSliderStylesGetTheFrameworkDrawing)
{
    juce::Slider slider(juce::Slider::Rotary, juce::Slider::NoTextBox);
    slider.setLookAndFeel(&lookAndFeel);
    const auto ours = qv::test::paintInto(
        60, 60, kLookMagenta,
        [&](juce::Graphics& g)
        { lookAndFeel.drawLinearSlider(g, 0, 0, 60, 60, 30.0f, 0.0f, 60.0f, juce::Slider::Rotary, slider); });
    const auto framework =
        qv::test::paintInto(60, 60, kLookMagenta,
                            [&](juce::Graphics& g)
                            {
                                // Naming the base class bypasses the override but keeps the same
                                // object and so the same colours. Any difference between the
                                // images would then come from the override.
                                lookAndFeel.juce::LookAndFeel_V4::drawLinearSlider(g, 0, 0, 60, 60, 30.0f, 0.0f, 60.0f,
                                                                                   juce::Slider::Rotary, slider);
                            });
    slider.setLookAndFeel(nullptr);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(ours.getPixelAt(x, y), framework.getPixelAt(x, y)) << x << "," << y;
}

TEST_F(OrvelaLookAndFeel, FrameworkWidgetsPaintInThePalette)
{
    juce::TextEditor editor;
    editor.setLookAndFeel(&lookAndFeel);
    editor.setBounds(0, 0, 80, 24);
    EXPECT_TRUE(coloursNear(qv::test::paintComponent(editor).getPixelAt(40, 12), Palette::inset));
    editor.setLookAndFeel(nullptr);

    juce::ComboBox box;
    box.setLookAndFeel(&lookAndFeel);
    box.setBounds(0, 0, 120, 24);
    // Near the left end, clear of the arrow that the framework draws at the right.
    EXPECT_TRUE(coloursNear(qv::test::paintComponent(box).getPixelAt(10, 12), Palette::panel));
    box.setLookAndFeel(nullptr);
}

TEST_F(OrvelaLookAndFeel, ControlsUseTheEmbeddedFontAtFourteenPixels)
{
    juce::TextButton button;
    juce::ComboBox box;
    juce::Slider slider(juce::Slider::LinearHorizontal, juce::Slider::TextBoxLeft);
    // The method hands over a label that the caller must delete.
    const std::unique_ptr<juce::Label> textBox(lookAndFeel.createSliderTextBox(slider));
    // The button height of 40 must have no effect. The framework's own rule, the smaller of 16 and
    // 0.6 times the height, would give 16 here and fail the check for 14.
    const juce::Font fonts[] = {lookAndFeel.getTextButtonFont(button, 40), lookAndFeel.getComboBoxFont(box),
                                lookAndFeel.getPopupMenuFont(), textBox->getFont()};
    for (const auto& font : fonts)
    {
        EXPECT_EQ(font.getTypefaceName(), "Roboto Condensed");
        EXPECT_FLOAT_EQ(font.getHeight(), 14.0f);
    }
}

TEST_F(OrvelaLookAndFeel, TitleBarFillsWithTheBarColourAndSkipsAnEmptyBar)
{
    juce::DocumentWindow window("Orvela", juce::Colours::black, juce::DocumentWindow::allButtons, false);
    window.setBounds(0, 0, 200, 30);
    auto image = qv::test::paintInto(
        200, 30, kLookMagenta,
        [&](juce::Graphics& g) { lookAndFeel.drawDocumentWindowTitleBar(window, g, 200, 30, 0, 140, nullptr, false); });
    EXPECT_TRUE(coloursNear(image.getPixelAt(3, 3), Palette::titleBar));
    EXPECT_TRUE(coloursNear(image.getPixelAt(196, 26), Palette::titleBar));

    // Only the bar's height is 0, the image still has 30 rows, so a fill that ignored the height
    // would cover the magenta.
    image = qv::test::paintInto(200, 30, kLookMagenta,
                                [&](juce::Graphics& g)
                                { lookAndFeel.drawDocumentWindowTitleBar(window, g, 200, 0, 0, 140, nullptr, false); });
    EXPECT_TRUE(coloursNear(image.getPixelAt(3, 3), kLookMagenta));
}

TEST_F(OrvelaLookAndFeel, WindowGetsOnlyMinimiseAndCloseButtons)
{
    std::unique_ptr<juce::Button> minimise(
        lookAndFeel.createDocumentWindowButton(juce::DocumentWindow::minimiseButton));
    std::unique_ptr<juce::Button> maximise(
        lookAndFeel.createDocumentWindowButton(juce::DocumentWindow::maximiseButton));
    std::unique_ptr<juce::Button> close(lookAndFeel.createDocumentWindowButton(juce::DocumentWindow::closeButton));
    auto* minus = dynamic_cast<qv::uicore::MinusButton*>(minimise.get());
    // Stops the test here on a null pointer, because the next line dereferences it.
    ASSERT_NE(minus, nullptr);
    EXPECT_TRUE(minus->isRounded());
    EXPECT_NE(dynamic_cast<qv::uicore::CloseButton*>(close.get()), nullptr);
    EXPECT_EQ(maximise, nullptr);
}

TEST_F(OrvelaLookAndFeel, WindowButtonsArePlacedFromTheOuterEdge)
{
    // With 0 for the required buttons the window makes none itself, and the two buttons below are
    // the ones being placed.
    juce::DocumentWindow window("Orvela", juce::Colours::black, 0, false);
    window.setBounds(0, 0, 400, 300);
    juce::TextButton minimise, close;
    struct Case
    {
        bool onLeft;
        bool withMinimise;
        juce::Rectangle<int> close, minimise;
    };
    // The bar spans x = 4 to 396 and gaps are 4 wide. On the right, close starts at 396 - 4 - 22 =
    // 370 and minimise at 370 - 4 - 22 = 344; on the left they start at 4 + 4 = 8 and 8 + 22 + 4 =
    // 34. Without a minimise button, close keeps its place.
    const Case cases[] = {
        {false, true, {370, 6, 22, 22}, {344, 6, 22, 22}},
        {true, true, {8, 6, 22, 22}, {34, 6, 22, 22}},
        {false, false, {370, 6, 22, 22}, {}},
    };
    for (const auto& c : cases)
    {
        // Clears what the case before left behind. In the last case the button is not passed on,
        // so its bounds must still be empty afterwards.
        minimise.setBounds({});
        lookAndFeel.positionDocumentWindowButtons(window, 4, 4, 392, 30, c.withMinimise ? &minimise : nullptr, nullptr,
                                                  &close, c.onLeft);
        EXPECT_EQ(close.getBounds(), c.close) << c.onLeft << c.withMinimise;
        EXPECT_EQ(minimise.getBounds(), c.minimise) << c.onLeft << c.withMinimise;
    }
}
} // namespace
