/*
 * Wraps a component it does not own in an area that carries the tooltip and keeps the component at
 * full size.
 */
#include "editor/shell/status/TooltipAreaComponent.h"

namespace qv::orvela
{
TooltipAreaComponent::TooltipAreaComponent(juce::Component& content, const std::string& tooltip) : child(&content)
{
    setTooltip(juce::String::fromUTF8(tooltip.data(), static_cast<int>(tooltip.size())));
    addAndMakeVisible(*child);
}

void TooltipAreaComponent::resized()
{
    child->setBounds(getLocalBounds());
}
} // namespace qv::orvela
