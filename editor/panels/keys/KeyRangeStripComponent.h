#pragma once

#include "editor/panels/keys/KeyRangeArrowButton.h"
#include "editor/panels/keys/KeySlotMapComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{
/** The thin bar between the edit view and the on-screen keyboard, in place of the keyboard's
    scroll bar: an arrow for the previous octave, the overview of all 128 keys with the readout of
    the keyboard's window at its right end, and an arrow for the next octave. It has no behaviour
    of its own; the editor wires its children to the key presenters through adapters. None of its
    parts takes the keyboard focus. Message thread only. */
class KeyRangeStripComponent : public juce::Component
{
public:
    /** Builds and adds the four children with their names, tooltips and readout style. */
    KeyRangeStripComponent();

    /** The arrow that moves the window an octave down. */
    KeyRangeArrowButton& getPreviousButton() noexcept { return previousButton; }
    /** The arrow that moves the window an octave up. */
    KeyRangeArrowButton& getNextButton() noexcept { return nextButton; }
    /** The overview of all 128 keys. */
    KeySlotMapComponent& getSlotMap() noexcept { return slotMap; }
    /** The readout naming the window, such as "A2–G#6 · 128 slots"; it lets clicks through to the
        overview below it. */
    juce::Label& getReadout() noexcept { return readout; }

    /** Arrows of up to 22 px at both ends, the overview between them 6 px from each, and the
        readout inside the overview's right end. Any size works; no child gets a negative size. */
    void resized() override;

private:
    KeyRangeArrowButton previousButton{"keyRangePrevious", KeyRangeArrowButton::previousDirection};
    KeyRangeArrowButton nextButton{"keyRangeNext", KeyRangeArrowButton::nextDirection};
    KeySlotMapComponent slotMap;
    juce::Label readout{"keyRangeReadout", {}};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyRangeStripComponent)
};
} // namespace qv::orvela
