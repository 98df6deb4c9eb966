/*
 * Paints the editor's text buttons, labels, linear sliders and standalone title bar, and leaves
 * other drawing to LookAndFeel_V4. The constructor fills one colour table, and the label, slider
 * and title text drawing reads it back through findColour, so a colour set on a single component
 * still wins. Button outlines, hover tints and the title bar's fill come straight from
 * EditorPalette and can't be overridden that way. For the title bar the framework first asks for
 * the buttons, then has them positioned, and a button type that was refused arrives there as null.
 */
#include "editor/shell/OrvelaLookAndFeel.h"

#include "editor/shell/EditorPalette.h"
#include "uicore/buttons/CloseButton.h"
#include "uicore/buttons/MinusButton.h"
#include "uicore/theme/EmbeddedTypeface.h"
#include "uicore/theme/Theme.h"
#include "uicore/widgets/PopupFocusReturn.h"

#include <algorithm>
#include <cmath>

namespace qv::orvela
{
namespace
{
constexpr float controlCorner = 4.0f;
// Half of this is also the corner radius of the track, which gives it fully round ends.
constexpr float sliderTrackThickness = 3.0f;
// Wider than the track, so the thumb stands out 4 pixels on either side of it.
constexpr float sliderThumbDiameter = 11.0f;

// Inset by half a pixel so 1 px outlines fall on pixel centres.
juce::Rectangle<float> outlineArea(int width, int height)
{
    // A 100 by 24 component gives 0.5, 0.5, 99, 23, so a 1-pixel stroke covers exactly the
    // outermost pixels. The lower bound keeps an empty component from producing a negative size.
    return {0.5f, 0.5f, static_cast<float>(std::max(width - 1, 0)), static_cast<float>(std::max(height - 1, 0))};
}

// Together with isVertical this decides what drawLinearSlider draws itself; a style in neither set
// goes to the framework.
bool isHorizontal(juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar ||
           style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
}

// Full for an enabled button, the widget library's disabled alpha for one disabled itself or
// through a parent.
float enabledAlpha(const juce::Button& button)
{
    return button.isEnabled() ? 1.0f : uicore::Theme::disabledAlpha;
}

bool isVertical(juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical ||
           style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical;
}
} // namespace

OrvelaLookAndFeel::OrvelaLookAndFeel()
{
    // The base constructor has already set the framework's colours, so these entries replace them,
    // and ids missing from the table keep the framework's value.
    setColourTable();
}

void OrvelaLookAndFeel::setColourTable()
{
    using namespace EditorPalette;
    setColour(juce::ResizableWindow::backgroundColourId, windowBackground);
    setColour(juce::TextButton::buttonColourId, panel);
    // The framework picks this or the colour above by toggle state and passes it to
    // drawButtonBackground as the background colour.
    setColour(juce::TextButton::buttonOnColourId, buttonOn);
    setColour(juce::TextButton::textColourOffId, text);
    setColour(juce::TextButton::textColourOnId, text);
    setColour(juce::Label::textColourId, text);
    // Makes the fill in drawLabel invisible unless a label sets a background of its own.
    setColour(juce::Label::backgroundColourId, transparent);
    setColour(juce::ToggleButton::textColourId, text);
    setColour(juce::ToggleButton::tickColourId, accent);
    setColour(juce::ToggleButton::tickDisabledColourId, outline);
    setColour(juce::TextEditor::backgroundColourId, inset);
    setColour(juce::TextEditor::textColourId, text);
    setColour(juce::TextEditor::outlineColourId, outline);
    setColour(juce::TextEditor::focusedOutlineColourId, selection);
    setColour(juce::TextEditor::highlightColourId, textHighlight);
    setColour(juce::TextEditor::highlightedTextColourId, text);
    setColour(juce::CaretComponent::caretColourId, accent);
    setColour(juce::Slider::backgroundColourId, inset);
    setColour(juce::Slider::trackColourId, selection);
    setColour(juce::Slider::thumbColourId, accent);
    setColour(juce::Slider::textBoxTextColourId, text);
    setColour(juce::Slider::textBoxBackgroundColourId, panel);
    setColour(juce::Slider::textBoxOutlineColourId, outline);
    // Rotary sliders are not drawn by this class; the framework's own drawing reads this colour
    // and the next.
    setColour(juce::Slider::rotarySliderFillColourId, titleBar);
    setColour(juce::Slider::rotarySliderOutlineColourId, knobOutline);
    setColour(juce::ComboBox::backgroundColourId, panel);
    setColour(juce::ComboBox::textColourId, text);
    setColour(juce::ComboBox::outlineColourId, outline);
    setColour(juce::ComboBox::arrowColourId, mutedText);
    setColour(juce::ComboBox::buttonColourId, panel);
    setColour(juce::PopupMenu::backgroundColourId, panel);
    setColour(juce::PopupMenu::textColourId, text);
    setColour(juce::PopupMenu::highlightedBackgroundColourId, buttonOn);
    setColour(juce::PopupMenu::highlightedTextColourId, text);
    setColour(juce::DocumentWindow::textColourId, text);
    setColour(juce::ScrollBar::thumbColourId, selection);
    setColour(juce::ScrollBar::trackColourId, outline);
}

// The colour passed in already reflects the toggle state, so only the hover or press tint and the
// disabled fade are added here. Down is tested before highlighted because a pressed button is
// usually under the mouse as well, and the stronger tint must win: a channel of 40 moving towards
// 120 becomes about 60 on hover and 76 when pressed.
void OrvelaLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                             const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                                             bool shouldDrawButtonAsDown)
{
    // Buttons in the standalone window's title bar blend into the bar whatever their own colour.
    const bool inTitleBar = dynamic_cast<juce::DocumentWindow*>(button.getParentComponent()) != nullptr;
    auto fill = inTitleBar ? EditorPalette::titleBar : backgroundColour;
    if (shouldDrawButtonAsDown)
        fill = fill.interpolatedWith(EditorPalette::selection, 0.45f);
    else if (shouldDrawButtonAsHighlighted)
        fill = fill.interpolatedWith(EditorPalette::selection, 0.25f);
    // Unavailable, the whole button fades as the icon buttons do, its outline and text too: a
    // fill alone is lost on a panel of the same colour.
    const float alpha = enabledAlpha(button);

    const auto r = outlineArea(button.getWidth(), button.getHeight());
    // Multiplying the alpha, rather than setting it, keeps a background that is already
    // translucent translucent.
    g.setColour(fill.withMultipliedAlpha(alpha));
    g.fillRoundedRectangle(r, controlCorner);
    const bool active = shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown;
    g.setColour((active ? EditorPalette::selection : EditorPalette::outline).withMultipliedAlpha(alpha));
    g.drawRoundedRectangle(r, controlCorner, 1.0f);
}

void OrvelaLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                                       bool shouldDrawButtonAsDown)
{
    if (button.isEnabled())
        return LookAndFeel_V4::drawButtonText(g, button, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
    // The framework fades a disabled button's text by an amount of its own; this look fades it as
    // far as the button's outline. So the framework draws it from a stand-in that is enabled, in
    // the text colour already faded, and otherwise as the button: its text, size, edges and state.
    // Setting the button's own colour instead would repaint it from inside its paint.
    if (textStandIn == nullptr)
        textStandIn = std::make_unique<juce::TextButton>();
    juce::TextButton& standIn = *textStandIn;
    const auto colourId =
        button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    // Only the colour for the current toggle state is refreshed. The other may be left over from
    // an earlier button, which does no harm because the toggle state copied below makes the
    // framework read this one.
    standIn.setColour(colourId, button.findColour(colourId).withMultipliedAlpha(enabledAlpha(button)));
    standIn.setButtonText(button.getButtonText());
    standIn.setSize(button.getWidth(), button.getHeight());
    standIn.setConnectedEdges(button.getConnectedEdgeFlags());
    standIn.setToggleState(button.getToggleState(), juce::dontSendNotification);
    LookAndFeel_V4::drawButtonText(g, standIn, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

juce::Font OrvelaLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    // The button's height is ignored, so the text does not grow with the button.
    return uicore::getEmbeddedTypeface();
}

juce::Font OrvelaLookAndFeel::getPopupMenuFont()
{
    return uicore::getEmbeddedTypeface();
}

void OrvelaLookAndFeel::preparePopupMenuWindow(juce::Component& menuWindow)
{
    uicore::returnFocusWhenPopupCloses(menuWindow);
}

juce::Font OrvelaLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return uicore::getEmbeddedTypeface();
}

void OrvelaLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    // Fill and outline share this rectangle, so their rounded corners coincide.
    const auto r = outlineArea(label.getWidth(), label.getHeight());
    g.setColour(label.findColour(juce::Label::backgroundColourId));
    g.fillRoundedRectangle(r, controlCorner);

    // While edited, the label's text editor draws the text.
    if (!label.isBeingEdited())
    {
        // Only the text fades on a disabled label; its background and outline keep their full
        // colour.
        const float alpha = label.isEnabled() ? 1.0f : 0.5f;
        // This look does not override getLabelFont, so a label keeps the font set on it.
        const auto font = getLabelFont(label);
        const auto textArea = getLabelBorderSize(label).subtractedFrom(label.getLocalBounds());
        g.setColour(label.findColour(juce::Label::textColourId).withMultipliedAlpha(alpha));
        g.setFont(font);
        // The line limit is the number of whole lines that fit, but at least one: an area 40 high
        // with a 15-high font allows 2 lines, and one 10 high still allows 1. Text that is too
        // wide may be squeezed down to the label's minimum horizontal scale.
        g.drawFittedText(label.getText(), textArea, label.getJustificationType(),
                         std::max(1, static_cast<int>(static_cast<float>(textArea.getHeight()) / font.getHeight())),
                         label.getMinimumHorizontalScale());
    }

    // The colour table has no entry for this id, so the colour comes from the label itself or from
    // the framework's default.
    g.setColour(label.findColour(juce::Label::outlineColourId));
    g.drawRoundedRectangle(r, controlCorner, 1.0f);
}

// Draws back to front: the whole track, the part up to the value, then the thumb over the end of
// that part. The slider position is a pixel coordinate in the same space as x and y, not the
// slider's value.
void OrvelaLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                         float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                         juce::Slider& slider)
{
    const bool horizontal = isHorizontal(style);
    if (!horizontal && !isVertical(style))
    {
        LookAndFeel_V4::drawLinearSlider(g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    const auto fw = static_cast<float>(width), fh = static_cast<float>(height);
    const float half = sliderTrackThickness / 2.0f;
    // The track is centred across the slider: with y 0 and height 20 it runs from 8.5 to 11.5.
    const auto track = horizontal ? juce::Rectangle<float>(fx, fy + fh / 2.0f - half, fw, sliderTrackThickness)
                                  : juce::Rectangle<float>(fx + fw / 2.0f - half, fy, sliderTrackThickness, fh);
    g.setColour(slider.findColour(juce::Slider::backgroundColourId));
    g.fillRoundedRectangle(track, half);

    // A horizontal slider fills from the left end to the thumb: a track starting at 10 with the
    // position at 60 gives a width of 50. A vertical one fills from the thumb down to the bottom:
    // position 30 on a track ending at 100 gives a height of 70. A position before the left end or
    // below the bottom gives an empty fill instead of a negative size.
    const auto value = horizontal ? juce::Rectangle<float>(std::min(sliderPos, track.getX()), track.getY(),
                                                           std::max(sliderPos - track.getX(), 0.0f), track.getHeight())
                                  : juce::Rectangle<float>(track.getX(), sliderPos, track.getWidth(),
                                                           std::max(track.getBottom() - sliderPos, 0.0f));
    g.setColour(slider.findColour(juce::Slider::trackColourId));
    g.fillRoundedRectangle(value, half);

    const auto thumbCentre = horizontal ? juce::Point<float>(sliderPos, track.getCentreY())
                                        : juce::Point<float>(track.getCentreX(), sliderPos);
    g.setColour(slider.findColour(juce::Slider::thumbColourId));
    g.fillEllipse(juce::Rectangle<float>(sliderThumbDiameter, sliderThumbDiameter).withCentre(thumbCentre));
}

juce::Label* OrvelaLookAndFeel::createSliderTextBox(juce::Slider& slider)
{
    // The slider takes ownership of the label. It asks for a new one when its look changes, so the
    // font has to be set here each time.
    auto* label = LookAndFeel_V4::createSliderTextBox(slider);
    label->setFont(uicore::getEmbeddedTypeface());
    return label;
}

void OrvelaLookAndFeel::drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                   int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                                   bool drawTitleTextOnLeft)
{
    // Without this a bar of no height would ask for a font of height zero below.
    if (w <= 0 || h <= 0)
        return;

    g.setColour(EditorPalette::titleBar);
    g.fillRect(0, 0, w, h);

    const auto font = uicore::getEmbeddedTypeface().withHeight(0.6f * static_cast<float>(h));
    const int fontHeight = static_cast<int>(font.getHeight());
    // Scales the icon to the font's height and adds 4 pixels of spacing: with a font height of 18,
    // a 32 by 16 icon takes 18 * 32 / 16 + 4 = 40. Multiplying first limits the integer rounding,
    // and an icon without height counts as none, which avoids dividing by zero.
    const int iconW =
        icon == nullptr || icon->getHeight() <= 0 ? 0 : fontHeight * icon->getWidth() / icon->getHeight() + 4;
    const auto name = window.getName();
    // The width covers icon and name together. It is rounded up so the name isn't cut by a
    // fraction of a pixel, and capped at the space between the buttons.
    const int textW = std::min(static_cast<int>(std::ceil(font.getStringWidthFloat(name))) + iconW, titleSpaceW);

    int textX = titleSpaceX;
    if (!drawTitleTextOnLeft)
    {
        const int centred = (w - textW) / 2;
        // Centres on the whole window, then shifts into the title space if needed. With w 400 and
        // a space of 300 from 10, a width of 100 stays at 150, while a width of 250 would start at
        // 75 and is pulled back to 60. The cap on textW keeps the right-hand limit from falling
        // left of titleSpaceX.
        textX = centred < titleSpaceX ? titleSpaceX : std::min(centred, titleSpaceX + titleSpaceW - textW);
    }

    // The image keeps its proportions and is centred in iconW, so the extra 4 pixels are shared
    // between its two sides.
    if (icon != nullptr && iconW > 0)
        g.drawImageWithin(*icon, textX, (h - fontHeight) / 2, iconW, fontHeight, juce::RectanglePlacement::centred,
                          false);

    g.setColour(window.findColour(juce::DocumentWindow::textColourId));
    g.setFont(font);
    // The last argument ends a name that doesn't fit with an ellipsis.
    g.drawText(name, textX + iconW, 0, textW - iconW, h, juce::Justification::centredLeft, true);
}

// The window takes ownership of the button returned.
juce::Button* OrvelaLookAndFeel::createDocumentWindowButton(int buttonType)
{
    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        auto* button = new uicore::MinusButton();
        button->setRounded(true);
        return button;
    }
    if (buttonType == juce::DocumentWindow::closeButton)
        return new uicore::CloseButton();
    // Any other type, maximise included, gets no button, and positionDocumentWindowButtons skips
    // the null.
    return nullptr;
}

void OrvelaLookAndFeel::positionDocumentWindowButtons(juce::DocumentWindow& window, int, int, int, int titleBarH,
                                                      juce::Button* minimiseButton, juce::Button* maximiseButton,
                                                      juce::Button* closeButton, bool positionTitleBarButtonsOnLeft)
{
    // A 30-pixel bar gives 22-pixel buttons; a bar of 8 pixels or less gives empty ones.
    const int size = std::max(titleBarH - 8, 0);
    constexpr int top = 6;
    // Either side leaves 8 pixels at the window's edge: in a window 800 wide with a 30-pixel bar,
    // the first button on the right spans 770 to 792.
    int x = positionTitleBarButtonsOnLeft ? 8 : window.getWidth() - titleBarH;
    // The step is the button size plus a 4-pixel gap, 26 for a 30-pixel bar, and negative when
    // placing from the right edge inwards.
    const int step = positionTitleBarButtonsOnLeft ? titleBarH - 4 : -(titleBarH - 4);

    // The order puts the close button nearest the window's edge, on whichever side the buttons
    // are.
    for (auto* button : {closeButton, maximiseButton, minimiseButton})
    {
        // Skipping before x moves means an absent button leaves no hole in the row.
        if (button == nullptr)
            continue;
        button->setBounds(x, top, size, size);
        x += step;
    }
}
} // namespace qv::orvela
