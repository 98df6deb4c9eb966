#pragma once

#include "core/views/widgets/IButton.h"
#include "editor/shell/adapters/AdapterListenerSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{

/** IButton over any framework button (text, icon or toggle button). The setters are silent; only
    a user's click reaches the listeners. A presenter that owns a toggle state needs a button whose
    clicking-toggles-state is off, which the component placing the button switches off.
    The button must outlive the adapter. Message thread only. */
class ButtonAdapter : public core::IButton, private juce::Button::Listener
{
public:
    /** Registers with the button. */
    explicit ButtonAdapter(juce::Button& button);
    /** Unregisters from the button; the listeners are not told. */
    ~ButtonAdapter() override;

    ButtonAdapter(const ButtonAdapter&) = delete;
    ButtonAdapter& operator=(const ButtonAdapter&) = delete;

    void setEnabled(bool enabled) override;
    void setToggled(bool on) override;
    void addListener(core::IButton::Listener* listener) override;
    void removeListener(core::IButton::Listener* listener) override;

private:
    void buttonClicked(juce::Button*) override;

    juce::Button* button;
    AdapterListenerSet<core::IButton::Listener> listeners;
};

} // namespace qv::orvela
