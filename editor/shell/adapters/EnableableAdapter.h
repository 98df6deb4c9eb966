#pragma once

#include "core/views/widgets/IEnableable.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{

/** IEnableable over any component, in practice a button: disabled, it takes no clicks and draws
    in its disabled style, and so do its children. The component must outlive the adapter.
    Message thread only. */
class EnableableAdapter : public core::IEnableable
{
public:
    /** Wraps the component; registers nothing. */
    explicit EnableableAdapter(juce::Component& component);

    void setEnabled(bool enabled) override;

private:
    juce::Component* component;
};

} // namespace qv::orvela
