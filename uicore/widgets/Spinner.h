#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace qv::uicore
{

/** A turning loader icon for "busy" (a gesture card while its gesture renders). It turns by
    itself, 10 degrees every 33 ms, while it is shown, and starts from the top each time it is
    shown again. */
class Spinner : public juce::Component, private juce::Timer
{
public:
    /** Colour ids; default from Theme. */
    enum ColourIds
    {
        iconColourId = 0x2006000 ///< The icon (Theme::highlight).
    };

    /** A hidden spinner with that component name. */
    explicit Spinner(const std::string& name);

    /** Stops the timer. */
    ~Spinner() override;

    /** The current rotation in radians, 0..2 pi. */
    float getAngle() const noexcept { return angle; }

    /** Whether the animation timer runs. */
    bool isTurning() const noexcept { return isTimerRunning(); }

    /** Advances the rotation by one step (what the timer does every 33 ms). */
    void step();

    /** Draws the icon, recoloured when its colour id changed, turned about the centre. */
    void paint(juce::Graphics& g) override;

    /** Starts turning from angle 0 when shown; stops when hidden. */
    void visibilityChanged() override;

private:
    void timerCallback() override;

    std::unique_ptr<juce::Drawable> icon;
    juce::Colour iconColour{0xFFFFFFFF};
    float angle = 0.0f;
};

} // namespace qv::uicore
