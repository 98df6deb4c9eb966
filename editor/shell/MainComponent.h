#pragma once

#include "core/views/widgets/IShowable.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{
/** The edit view as far as it exists yet: an empty panel where the gesture list, the gesture
    editor and the inspector will sit. It shows and hides as a whole, exactly like the observe
    view it alternates with.
    Message thread only. */
class MainComponent : public juce::Component, public core::IShowable
{
public:
    MainComponent() = default;

    /** Shows or hides the view. */
    void setShown(bool shown) override;

    void paint(juce::Graphics& g) override;
};
} // namespace qv::orvela
