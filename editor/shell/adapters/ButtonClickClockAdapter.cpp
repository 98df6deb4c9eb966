/*
 * Merges the clicks of several buttons into the ticks of one clock; the callback ignores which
 * button was clicked, so listeners can't tell them apart.
 */
#include "editor/shell/adapters/ButtonClickClockAdapter.h"

namespace qv::orvela
{
ButtonClickClockAdapter::ButtonClickClockAdapter(std::initializer_list<juce::Button*> watched)
{
    for (auto* button : watched)
        if (button != nullptr)
        {
            // The destructor unregisters from exactly the buttons kept here, so each one listened
            // to must be in the list.
            buttons.push_back(button);
            button->addListener(this);
        }
}

ButtonClickClockAdapter::~ButtonClickClockAdapter()
{
    for (auto* button : buttons)
        button->removeListener(this);
}

void ButtonClickClockAdapter::addListener(core::IClock::Listener* listener)
{
    listeners.add(listener);
}

void ButtonClickClockAdapter::removeListener(core::IClock::Listener* listener)
{
    listeners.remove(listener);
}

void ButtonClickClockAdapter::buttonClicked(juce::Button*)
{
    listeners.notify([](core::IClock::Listener& listener) { listener.onClockTick(); });
}
} // namespace qv::orvela
