#pragma once

#include "core/views/widgets/IShowable.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{

/** IShowable over any component, for views a presenter shows and hides that do not implement
    IShowable themselves (the gesture editor's three sub-editor views). Goes through the
    component's virtual setVisible, so an override runs too. The component must outlive the
    adapter. Message thread only. */
class ComponentShowableAdapter : public core::IShowable
{
public:
    /** Wraps the component; registers nothing. */
    explicit ComponentShowableAdapter(juce::Component& component);

    void setShown(bool shown) override;

private:
    juce::Component* component;
};

} // namespace qv::orvela
