#pragma once

#include "core/views/KeyRange.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace qv::orvela
{
/** The overview of all 128 MIDI keys in the key strip: a tick on every key a gesture sits on and
    a lit band over the keys the keyboard shows. A press or drag reports the key under the pointer
    through onKeyPicked, unclamped: beyond either end it reports keys below 0 or above 127, and
    the presenter keeps the window inside the keyboard. Message thread only. */
class KeySlotMapComponent : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Number of key slots across the width. */
    static constexpr int keyCount = 128;

    KeySlotMapComponent();

    /** Called with the key under the pointer on a press and on every drag step; empty until an
        adapter binds it. */
    std::function<void(int)> onKeyPicked;

    /** Sets the lit band and repaints. */
    void setShownRange(const core::KeyRange& range);
    /** Replaces the ticked keys (in the order given, duplicates drawn twice) and repaints. */
    void setTickedKeys(const std::vector<int>& keys);

    /** The lit band, as last set; {0, 0} at first. */
    const core::KeyRange& getShownRange() const noexcept { return shownRange; }
    /** The ticked keys, as last set. */
    const std::vector<int>& getTickedKeys() const noexcept { return tickedKeys; }

    /** The key under a point x (pixels from the left edge) for a slot map width wide: x divided by
        the slot width, truncated towards zero; 0 when the width is 0. */
    static int keyAt(int x, int width);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

private:
    void pickKeyAt(int x);

    std::vector<int> tickedKeys;
    core::KeyRange shownRange{0, 0};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeySlotMapComponent)
};
} // namespace qv::orvela
