#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace qv::orvela
{
/** One of the key strip's two octave arrows: a small rounded box with a triangle pointing left
    (previous octave) or right (next octave). It has no behaviour of its own; its clicks reach the
    octave presenters through a ButtonAdapter. It never takes the keyboard focus, so the host
    keeps the computer keyboard after a click. Message thread only. */
class KeyRangeArrowButton : public juce::Button
{
public:
    /** The direction that points left, to the lower keys. */
    static constexpr int previousDirection = 0;
    /** The direction that points right, to the higher keys. */
    static constexpr int nextDirection = 1;

    /** A button with that component name; direction 1 points right, any other value left. */
    KeyRangeArrowButton(const std::string& name, int direction);

    /** The direction given at construction. */
    int getDirection() const noexcept { return direction; }

protected:
    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

private:
    int direction;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyRangeArrowButton)
};
} // namespace qv::orvela
