/*
 * Carries clicks from a framework button to the core's listeners through one registration, held
 * from constructor to destructor, and passes the enabled and toggle states the other way.
 */
#include "editor/shell/adapters/ButtonAdapter.h"

namespace qv::orvela
{

ButtonAdapter::ButtonAdapter(juce::Button& b) : button(&b)
{
    button->addListener(this);
}

ButtonAdapter::~ButtonAdapter()
{
    button->removeListener(this);
}

void ButtonAdapter::setEnabled(bool enabled)
{
    button->setEnabled(enabled);
}

void ButtonAdapter::setToggled(bool on)
{
    // With a notification, a presenter's own update would come back to it as a click.
    button->setToggleState(on, juce::dontSendNotification);
}

void ButtonAdapter::addListener(core::IButton::Listener* listener)
{
    listeners.add(listener);
}

void ButtonAdapter::removeListener(core::IButton::Listener* listener)
{
    listeners.remove(listener);
}

void ButtonAdapter::buttonClicked(juce::Button*)
{
    listeners.notify([](core::IButton::Listener& l) { l.buttonClicked(); });
}

} // namespace qv::orvela
