/*
 * Styles the strip's children once in the constructor and places them anew from the current size
 * in resized(). The arrows are served first, the overview gets what is left between them, and the
 * readout is laid over the overview's right end. Because the readout lets the mouse through, the
 * overview still receives presses along its whole width.
 */
#include "editor/panels/keys/KeyRangeStripComponent.h"

#include <algorithm>
#include <initializer_list>

namespace qv::orvela
{
namespace
{
const juce::Colour readoutText{0xFF525C68};
constexpr float readoutFontHeight = 10.0f;

constexpr int arrowWidth = 22;
constexpr int arrowToMapGap = 6;
constexpr int readoutWidth = 110;
constexpr int readoutInset = 4;
} // namespace

KeyRangeStripComponent::KeyRangeStripComponent()
{
    readout.setJustificationType(juce::Justification::centredRight);
    readout.setColour(juce::Label::textColourId, readoutText);
    readout.setFont(readout.getFont().withHeight(readoutFontHeight));
    // Presses and drags over the readout belong to the overview under it.
    readout.setInterceptsMouseClicks(false, false);

    previousButton.setTooltip("Move the keys shown one octave down.");
    nextButton.setTooltip("Move the keys shown one octave up.");
    slotMap.setTooltip(
        "All 128 keys: a tick marks a key a gesture sits on, the lit band the keys on show below. "
        "Drag to move that band.");
    readout.setTooltip("The range of keys currently on show.");

    // The host keeps the computer keyboard whatever is clicked here (the arrows and the overview
    // see to their own).
    for (juce::Component* part : std::initializer_list<juce::Component*>{&readout, this})
    {
        part->setWantsKeyboardFocus(false);
        part->setMouseClickGrabsKeyboardFocus(false);
    }

    // The readout lies above the overview.
    addAndMakeVisible(slotMap);
    addAndMakeVisible(readout);
    addAndMakeVisible(previousButton);
    addAndMakeVisible(nextButton);
}

void KeyRangeStripComponent::resized()
{
    const int w = getWidth();
    const int h = std::max(getHeight(), 0);

    // The left arrow takes its width first, so in a strip under 44 px it is the right one that
    // shrinks: at 30 px they get 22 and 8.
    const int previousWidth = std::min(w, arrowWidth);
    previousButton.setBounds(0, 0, previousWidth, h);
    const int nextWidth = std::min(w - previousWidth, arrowWidth);
    nextButton.setBounds(w - nextWidth, 0, nextWidth, h);

    const int mapX = previousWidth + arrowToMapGap;
    // At 400 px the overview gets 400 - 22 - 22 - 12 = 344 px, starting at x = 28. At 50 px the
    // sum is -6, which the clamp turns into 0.
    const int mapWidth = std::max(w - previousWidth - nextWidth - 2 * arrowToMapGap, 0);
    slotMap.setBounds(mapX, 0, mapWidth, h);

    // With those 344 px the readout starts at 28 + 344 - 110 + 4 = 266 and is 102 px wide.
    const int rw = std::min(mapWidth, readoutWidth);
    readout.setBounds(mapX + mapWidth - rw + readoutInset, 0, std::max(rw - 2 * readoutInset, 0), h);
}
} // namespace qv::orvela
