#include "editor/shell/status/TooltipSourceAdapter.h"

#include <utility>
#include <vector>

namespace qv::orvela
{
const juce::Identifier TooltipSourceAdapter::scopeProperty { "orvelaStatusLineScope" };

TooltipSourceAdapter::TooltipSourceAdapter(juce::Component& scopeComponent)
    : TooltipSourceAdapter(scopeComponent,
                           [] { return juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(); })
{
}

TooltipSourceAdapter::TooltipSourceAdapter(juce::Component& scopeComponent, ComponentUnderMouse componentUnderMouse)
    : scope(&scopeComponent), underMouse(std::move(componentUnderMouse))
{
    scope->getProperties().set(scopeProperty, true);
    startTimer(pollIntervalMs);
}

TooltipSourceAdapter::~TooltipSourceAdapter()
{
    stopTimer();
    scope->getProperties().remove(scopeProperty);
}

std::string TooltipSourceAdapter::getTooltip() const
{
    return text.toStdString();
}

void TooltipSourceAdapter::addListener(Listener* listener)
{
    if (listener != nullptr)
        listeners.insert(listener);
}

void TooltipSourceAdapter::removeListener(Listener* listener)
{
    listeners.erase(listener);
}

void TooltipSourceAdapter::timerCallback()
{
    auto newText = findTooltip();
    if (newText == text)
        return;
    text = std::move(newText);

    // A listener may remove another (or itself) while it is told; walk a copy and skip whoever
    // has left, so nobody removed, perhaps destroyed, is called.
    const auto utf8 = text.toStdString();
    const std::vector<Listener*> snapshot(listeners.begin(), listeners.end());
    for (auto* listener : snapshot)
        if (listeners.count(listener) != 0)
            listener->tooltipChanged(utf8);
}

// One walk from the component under the mouse up to the scope. The innermost non-empty tooltip
// wins (an empty one lets the walk go on to the parent); a marked component before the scope is
// a nested scope, whose own adapter reports; a walk that never meets the scope left it.
juce::String TooltipSourceAdapter::findTooltip() const
{
    juce::String tip;
    for (auto* c = underMouse ? underMouse() : nullptr; c != nullptr; c = c->getParentComponent())
    {
        const bool isScope = c == scope;
        if (!isScope && c->getProperties().contains(scopeProperty))
            return {};
        if (tip.isEmpty())
            if (auto* client = dynamic_cast<juce::TooltipClient*>(c))
                tip = client->getTooltip();
        if (isScope)
            return tip;
    }
    return {};
}
} // namespace qv::orvela
