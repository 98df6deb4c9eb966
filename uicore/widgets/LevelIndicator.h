#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace qv::uicore
{

/** A rounded level meter of 0..1 that fills from the left, or from the bottom when vertical
    (the master output meters). */
class LevelIndicator : public juce::Component
{
public:
    /** Colour ids; defaults from Theme. */
    enum ColourIds
    {
        trackColourId = 0x2004000, ///< The empty meter (Theme::background).
        fillColourId = 0x2004001   ///< The level (Theme::highlight).
    };

    /** An empty meter with that component name and orientation. */
    LevelIndicator(const std::string& name, bool vertical);

    /** Clamps to 0..1; stores and repaints only when the value changes. */
    void setLevel(float level);

    /** The stored level, 0..1. */
    float getLevel() const noexcept { return level; }

    /** Whether the meter grows from the bottom. */
    bool isVertical() const noexcept { return vertical; }

    /** The rectangle the level fills in local coordinates (empty at level 0). */
    juce::Rectangle<float> getFillArea() const;

    /** Draws the track and the level, both rounded by half the smaller side. */
    void paint(juce::Graphics& g) override;

private:
    float level = 0.0f;
    bool vertical;
};

} // namespace qv::uicore
