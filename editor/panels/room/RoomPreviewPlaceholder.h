#pragma once

#include "core/views/IRoomVisual.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{
/** Stands where the room editor's 3D preview goes until the scene view exists: an inset panel
    with the room's floor drawn to scale from above and the listener at its centre, so that the
    width and depth sliders still show their effect. It keeps the last size it was given; a size
    that is not finite and positive draws no floor.
    Message thread only. */
class RoomPreviewPlaceholder : public juce::Component, public juce::SettableTooltipClient, public core::IRoomVisual
{
public:
    RoomPreviewPlaceholder() = default;

    void setWidth(float metres) override;
    void setHeight(float metres) override;
    void setDepth(float metres) override;

    /** The last width, height and depth given, in metres (0 before the first). */
    float getRoomWidth() const noexcept { return width; }
    float getRoomHeight() const noexcept { return height; }
    float getRoomDepth() const noexcept { return depth; }

    /** The floor as drawn: width by depth, scaled to fit the panel less a margin; empty when the
        size cannot be drawn. */
    juce::Rectangle<float> getFloorBounds() const;

    void paint(juce::Graphics& g) override;

private:
    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RoomPreviewPlaceholder)
};
} // namespace qv::orvela
