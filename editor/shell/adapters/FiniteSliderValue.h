#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace qv::orvela
{

/** The value of a framework slider as the core may see it: always a finite float. The framework
    stores whatever a text box parser hands it, NaN included, and a double past float's range turns
    into an infinity on the way out; either would travel into the model and from there into
    room.json. The knob and slider adapters read their widget through this, which puts the last
    finite value back whenever the slider holds anything else. Message thread only. */
class FiniteSliderValue
{
public:
    /** Remembers the slider's current value (its minimum, should that not be finite). */
    explicit FiniteSliderValue(juce::Slider& slider);

    /** The slider this value reads. */
    juce::Slider& getSlider() const noexcept { return *slider; }

    /** The slider's value, or the last finite one while it holds something else. */
    float get() const;

    /** Remembers the slider's value when it is finite; called before a change the slider brackets
        as a drag (typed text, reset, wheel, mouse), so a silent move made since is not lost. */
    void remember();

    /** Reads the slider after it changed: remembers and returns a finite value; otherwise puts the
        last finite value back without any notification and returns nothing. */
    std::optional<float> settle();

private:
    static std::optional<float> finiteFloat(double value);

    juce::Slider* slider;
    float lastFinite = 0.0f;
};

} // namespace qv::orvela
