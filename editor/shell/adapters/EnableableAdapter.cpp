/*
 * Passes a presenter's enabled state straight to the wrapped component, keeping no copy.
 */
#include "editor/shell/adapters/EnableableAdapter.h"

namespace qv::orvela
{

EnableableAdapter::EnableableAdapter(juce::Component& c) : component(&c) {}

void EnableableAdapter::setEnabled(bool enabled)
{
    component->setEnabled(enabled);
}

} // namespace qv::orvela
