#pragma once

#include "core/views/widgets/IShowable.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{
/** The observe view as far as it exists yet: an empty inset panel where the room and its sounding
    gestures will be drawn in 3D. It shows and hides as a whole, exactly like the edit view it
    alternates with.
    Message thread only. */
class ObserveComponent : public juce::Component, public core::IShowable
{
public:
    ObserveComponent() = default;

    /** Shows or hides the view. */
    void setShown(bool shown) override;

    void paint(juce::Graphics& g) override;
};
} // namespace qv::orvela
