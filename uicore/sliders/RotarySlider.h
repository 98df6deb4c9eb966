#pragma once

#include "uicore/sliders/RotarySliderLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <string>

namespace qv::uicore
{

/** The library's knob: a rotary slider without a text box, dragged in a circular motion, that
    draws its body, pointer and value text (with a unit) through its own look-and-feel. Range,
    interval, value, bounds and colours are the caller's to set. */
template <typename LookAndFeelType = RotarySliderLookAndFeel>
class RotarySlider : public juce::Slider
{
public:
    /** A knob with that component name whose value text shows `precision` decimals and the unit. */
    RotarySlider(const std::string& name, std::int64_t precision, std::string unitSuffix)
        : juce::Slider(juce::String(name)),
          lookAndFeel(precision, std::move(unitSuffix))
    {
        setSliderStyle(juce::Slider::Rotary);
        setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
        setLookAndFeel(&lookAndFeel);
    }

    /** Detaches the look-and-feel (when still installed) before it goes. */
    ~RotarySlider() override
    {
        if (&getLookAndFeel() == &lookAndFeel)
        {
            setLookAndFeel(nullptr);
            lookAndFeelChanged();
        }
    }

    /** The knob's own look-and-feel, which holds the geometry of the last drawing. */
    LookAndFeelType& getKnobLookAndFeel() noexcept { return lookAndFeel; }

private:
    LookAndFeelType lookAndFeel;
};

} // namespace qv::uicore
