#pragma once

#include "core/values/IValue.h"
#include "editor/shell/adapters/AdapterListenerSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{

/** A component's own visible flag as an observable model value, so that a presenter follows
    whether a dialog is open as it follows any value (the room editor for the observe view, the
    trim editor for its preview). The listeners hear every change of the flag, whoever makes it,
    synchronously inside the framework's setVisible; setting the flag it already has tells nobody.
    As with the core's values, a change made while the listeners are being told is stored without
    telling them again. The component must outlive the adapter. Message thread only. */
class ComponentVisibilityAdapter : public core::IValue<bool>, private juce::ComponentListener
{
public:
    /** Registers as one of the component's listeners. */
    explicit ComponentVisibilityAdapter(juce::Component& component);
    /** Unregisters from the component; the listeners are not told. */
    ~ComponentVisibilityAdapter() override;

    ComponentVisibilityAdapter(const ComponentVisibilityAdapter&) = delete;
    ComponentVisibilityAdapter& operator=(const ComponentVisibilityAdapter&) = delete;

    /** Shows or hides the component through its virtual setVisible. */
    void set(bool visible) override;
    /** Whether the component itself is set visible, shown on screen or not. */
    bool get() const override;
    void addListener(core::IValue<bool>::Listener* listener) override;
    void removeListener(core::IValue<bool>::Listener* listener) override;

private:
    void componentVisibilityChanged(juce::Component&) override;

    juce::Component* component;
    AdapterListenerSet<core::IValue<bool>::Listener> listeners;
};

} // namespace qv::orvela
