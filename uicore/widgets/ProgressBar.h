#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace qv::uicore
{

/** A rounded bar that fills from the left with a progress of 0..1 (the inspector's render
    progress). */
class ProgressBar : public juce::Component
{
public:
    /** Colour ids; defaults from Theme. */
    enum ColourIds
    {
        trackColourId = 0x2002000, ///< The empty bar (Theme::background).
        fillColourId = 0x2002001   ///< The filled part (Theme::highlight).
    };

    /** An empty bar with that component name. */
    explicit ProgressBar(const std::string& name);

    /** Clamps to 0..1; stores and repaints only when the value changes. */
    void setProgress(float progress);

    /** The stored progress, 0..1. */
    float getProgress() const noexcept { return progress; }

    /** Draws the track and, above 0, the filled part with the same rounded ends. */
    void paint(juce::Graphics& g) override;

private:
    float progress = 0.0f;
};

} // namespace qv::uicore
