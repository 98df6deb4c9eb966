/*
 * Styles and places the widgets for the render options and the render queue readout, and hands out
 * adapters through which presenters drive them. It holds no model and no presenters, so the
 * toggles, knob and readouts show their starting state until something works them through an
 * adapter. The layout takes heights from the top down, title first, then the toggles beside the
 * knob, then the readout block, and cuts each width to what is left of the row.
 */
#include "editor/panels/inspector/RenderComponent.h"

#include "core/units/ValueLimits.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/EditorTheme.h"
#include "editor/shell/adapters/ButtonAdapter.h"
#include "editor/shell/adapters/KnobAdapter.h"
#include "editor/shell/adapters/LabelAdapter.h"
#include "editor/shell/adapters/ProgressBarAdapter.h"

#include <algorithm>
#include <initializer_list>

namespace qv::orvela
{
namespace
{
constexpr int margin = 4;
constexpr int titleHeight = 18;
constexpr int knobBlockHeight = 60;
constexpr int knobColumnWidth = 74;
constexpr int knobLabelHeight = 14;
constexpr int togglePairHeight = 38;
constexpr int toggleHeight = 18;
constexpr int progressBlockHeight = 54;
constexpr int readoutHeight = 16;
constexpr int percentWidth = 38;
constexpr int barGap = 6;
constexpr int barHeight = 5;
constexpr float smallFontHeight = 11.0f;
// A double click brings back the full Doppler shift, the top of the percent range.
constexpr double dopplerResetPercent = 100.0;

// Shared by the knob and its label, so hovering over either gives the same hint.
const char* const dopplerTooltip =
    "How much of the pitch shift a moving source makes the render keeps, in percent. "
    "Turn it down to tame the pitch sweep of a fast gesture.";

void configureToggle(juce::ToggleButton& toggle, const char* tooltip)
{
    // The presenter owns the tick; a click only asks it to change.
    toggle.setClickingTogglesState(false);
    toggle.setTooltip(tooltip);
    // A focused framework button takes Return and Space, which in a plug-in belong to the host.
    toggle.setWantsKeyboardFocus(false);
    // Refusing the focus is not enough: a click would still pass it on to a parent that accepts
    // it.
    toggle.setMouseClickGrabsKeyboardFocus(false);
}

void styleReadout(juce::Label& label, juce::Justification justification, juce::Colour colour, const char* tooltip)
{
    label.setJustificationType(justification);
    label.setColour(juce::Label::textColourId, colour);
    label.setTooltip(tooltip);
}
} // namespace

RenderComponent::RenderComponent()
{
    title.setJustificationType(juce::Justification::centredLeft);
    title.setTooltip("Gestures are rendered to binaural audio in the background; this is how far that has got.");
    styleSectionTitle(title);

    configureToggle(directToggle, "Mix the sound travelling straight from the source into the render.");
    configureToggle(firstOrderToggle, "Mix reflections that bounced off one wall into the render.");
    configureToggle(secondOrderToggle, "Mix reflections that bounced off two walls into the render.");
    configureToggle(thirdOrderToggle, "Mix reflections that bounced off three walls into the render.");

    styleReadout(dopplerLabel, juce::Justification::centred, EditorPalette::mutedText, dopplerTooltip);

    dopplerKnob.setRange(core::kDopplerPercent.lowest, core::kDopplerPercent.highest);
    dopplerKnob.setDoubleClickReturnValue(true, dopplerResetPercent);
    dopplerKnob.setTooltip(dopplerTooltip);
    applyKnobTheme(dopplerKnob);

    styleReadout(percentLabel, juce::Justification::centredRight, EditorPalette::text,
                 "Share of the gesture being rendered right now that is done.");
    styleReadout(currentItemLabel, juce::Justification::centredLeft, EditorPalette::text,
                 "The gesture being rendered right now.");
    // Derived from the label's current font, so only the height changes and the typeface and style
    // stay.
    currentItemLabel.setFont(currentItemLabel.getFont().withHeight(smallFontHeight));
    styleReadout(queueLabel, juce::Justification::centredLeft, EditorPalette::mutedText,
                 "The gestures still waiting behind it.");
    queueLabel.setFont(queueLabel.getFont().withHeight(smallFontHeight));

    progressBar.setColour(uicore::ProgressBar::trackColourId, EditorPalette::inset);
    progressBar.setColour(uicore::ProgressBar::fillColourId, EditorPalette::meterFill);

    // The bar is missing from this list because progressArea holds it and shows its tooltip; the
    // area is the child to add and to place.
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &title, &directToggle, &firstOrderToggle, &secondOrderToggle, &thirdOrderToggle, &dopplerLabel,
             &dopplerKnob, &percentLabel, &currentItemLabel, &queueLabel, &progressArea})
        addAndMakeVisible(child);
}

// Like the other make functions, this creates a new adapter on each call and gives it to the
// caller, while the widget underneath stays a member of the panel. Two calls give two adapters
// over the same knob.
std::unique_ptr<core::IKnob> RenderComponent::makeDopplerKnobAdapter()
{
    return std::make_unique<KnobAdapter>(dopplerKnob);
}

std::unique_ptr<core::IButton> RenderComponent::makeDirectButtonAdapter()
{
    return std::make_unique<ButtonAdapter>(directToggle);
}

std::unique_ptr<core::IButton> RenderComponent::makeFirstOrderButtonAdapter()
{
    return std::make_unique<ButtonAdapter>(firstOrderToggle);
}

std::unique_ptr<core::IButton> RenderComponent::makeSecondOrderButtonAdapter()
{
    return std::make_unique<ButtonAdapter>(secondOrderToggle);
}

std::unique_ptr<core::IButton> RenderComponent::makeThirdOrderButtonAdapter()
{
    return std::make_unique<ButtonAdapter>(thirdOrderToggle);
}

std::unique_ptr<core::IProgressBar> RenderComponent::makeBlockProgressAdapter()
{
    return std::make_unique<ProgressBarAdapter>(progressBar);
}

std::unique_ptr<core::ILabel> RenderComponent::makePercentLabelAdapter()
{
    return std::make_unique<LabelAdapter>(percentLabel);
}

std::unique_ptr<core::ILabel> RenderComponent::makeCurrentItemLabelAdapter()
{
    return std::make_unique<LabelAdapter>(currentItemLabel);
}

std::unique_ptr<core::ILabel> RenderComponent::makeQueueLabelAdapter()
{
    return std::make_unique<LabelAdapter>(queueLabel);
}

void RenderComponent::paint(juce::Graphics& g)
{
    drawPanel(g, getLocalBounds());
}

void RenderComponent::resized()
{
    const int iw = std::max(getWidth() - 2 * margin, 0);
    const int ih = std::max(getHeight() - 2 * margin, 0);
    const int t = std::min(ih, titleHeight);
    title.setBounds(margin, margin, iw, t);

    const int k = std::min(ih - t, knobBlockHeight);
    const int c = std::min(iw, knobColumnWidth);
    const int x = margin + iw - c;
    // The label takes its height first and the knob gets the rest, so neither goes below zero:
    // with k at 10 the label is 10 high and the knob 0.
    const int l = std::min(k, knobLabelHeight);
    dopplerKnob.setBounds(x, margin + t, c, k - l);
    dopplerLabel.setBounds(x, margin + t + k - l, c, l);

    const int r = iw - c;
    // Centres the two toggle rows on the knob block. They span 18 + 2 + 18 = 38 pixels; with a
    // full block of 60, ty is 18 + 11 = 29, which puts "Direct" at 33 and the order row at 53. The
    // 24 in orderY is the margin, one toggle and the gap of 2.
    const int ty = t + (k - togglePairHeight) / 2;
    directToggle.setBounds(margin, ty + margin, r, toggleHeight);
    // Splits the row in three and leaves the rounding to the last toggle: an r of 100 gives 33, 33
    // and 34, so the row ends flush with the knob column.
    const int a = std::min(r, r / 3);
    const int b = std::min(r / 3, r - a);
    const int orderY = ty + 24;
    firstOrderToggle.setBounds(margin, orderY, a, toggleHeight);
    secondOrderToggle.setBounds(margin + a, orderY, b, toggleHeight);
    thirdOrderToggle.setBounds(margin + a + b, orderY, r - a - b, toggleHeight);

    // Centres the readout block in what remains under the knob. With a height of 208, ih is 200
    // and py is 78 + (200 - 78 - 54) / 2 = 112. The offsets below include the margin: the block
    // runs from py + 4 to the end of the queue label at py + 58, which is the 54 of
    // progressBlockHeight.
    const int py = t + k + (ih - t - k - progressBlockHeight) / 2;
    currentItemLabel.setBounds(margin, py + 4, iw, readoutHeight);
    const int p = std::min(iw, percentWidth);
    percentLabel.setBounds(margin + iw - p, py + 23, p, readoutHeight);
    // The bar is 5 high beside a text line of 16, so it starts 5 lower to sit level with the
    // middle of the percentage. Its gap shrinks before its width can go negative: an iw of 40
    // leaves 2 pixels after the percentage, the gap takes both and the bar is 0 wide.
    progressArea.setBounds(margin, py + 28, iw - p - std::min(iw - p, barGap), barHeight);
    queueLabel.setBounds(margin, py + 42, iw, readoutHeight);
}
} // namespace qv::orvela
