/*
 * Forwards a presenter's show or hide request to the wrapped component's visible flag.
 */
#include "editor/shell/adapters/ComponentShowableAdapter.h"

namespace qv::orvela
{

ComponentShowableAdapter::ComponentShowableAdapter(juce::Component& c) : component(&c) {}

void ComponentShowableAdapter::setShown(bool shown)
{
    component->setVisible(shown);
}

} // namespace qv::orvela
