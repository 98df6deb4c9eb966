#include "editor/shell/adapters/ComponentVisibilityAdapter.h"

namespace qv::orvela
{

ComponentVisibilityAdapter::ComponentVisibilityAdapter(juce::Component& c) : component(&c)
{
    component->addComponentListener(this);
}

ComponentVisibilityAdapter::~ComponentVisibilityAdapter()
{
    component->removeComponentListener(this);
}

void ComponentVisibilityAdapter::set(bool visible)
{
    component->setVisible(visible);
}

bool ComponentVisibilityAdapter::get() const
{
    return component->isVisible();
}

void ComponentVisibilityAdapter::addListener(core::IValue<bool>::Listener* listener)
{
    listeners.add(listener);
}

void ComponentVisibilityAdapter::removeListener(core::IValue<bool>::Listener* listener)
{
    listeners.remove(listener);
}

// Each listener gets the flag as it stands at its turn, so one told after an earlier listener
// flipped it hears the current state, as with the core's values.
void ComponentVisibilityAdapter::componentVisibilityChanged(juce::Component&)
{
    if (listeners.isNotifying())
        return;
    listeners.notify([this](core::IValue<bool>::Listener& l) { l.valueChanged(component->isVisible()); });
}

} // namespace qv::orvela
