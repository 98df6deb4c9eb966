#include "editor/shell/status/TooltipSourceAdapter.h"

#include <utility>
#include <vector>

namespace qv::orvela
{
const juce::Identifier TooltipSourceAdapter::scopeProperty{"orvelaStatusLineScope"};

TooltipSourceAdapter::TooltipSourceAdapter(juce::Component& scopeComponent)
    : TooltipSourceAdapter(scopeComponent, [this] { return componentAt(lastMousePosition); })
{
}

// The framework's own component under the mouse is brought up to date only by mouse events and by
// the fake moves it sends when something moves, appears or goes under a resting mouse; a fake move
// asked for while it hands out a mouse event (a listener of the mouse coming back that rebuilds or
// shows a panel right under it) is dropped when that event ends. It then names a component the
// mouse is no longer over, or none, until the mouse moves again. So each look hit-tests where the
// mouse is. The position comes from the events, not from asking the display server where the
// pointer is now: that question is a round trip to the server at every poll for as long as the
// mouse rests over the window, and the events already tell every place the mouse goes to. A drag
// keeps the component it started on, as the framework does.
juce::Component* TooltipSourceAdapter::componentAt(juce::Point<int> screenPosition)
{
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    if (mouse.isDragging())
        return mouse.getComponentUnderMouse();
    return juce::Desktop::getInstance().findComponentAt(screenPosition);
}

TooltipSourceAdapter::TooltipSourceAdapter(juce::Component& scopeComponent, ComponentUnderMouse componentUnderMouse)
    : scope(&scopeComponent),
      underMouse(std::move(componentUnderMouse))
{
    scope->getProperties().set(scopeProperty, true);
    scope->addMouseListener(this, true);
}

TooltipSourceAdapter::~TooltipSourceAdapter()
{
    stopPolling();
    scope->removeMouseListener(this);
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

// Polling keeps the shared timer's phase: a mouse that moves on every frame must not push the
// next poll away for as long as it moves.
void TooltipSourceAdapter::startPolling()
{
    if (polling)
        return;
    polling = true;
    clock.addListener(&ticks);
}

void TooltipSourceAdapter::stopPolling()
{
    if (!polling)
        return;
    polling = false;
    clock.removeListener(&ticks);
}

void TooltipSourceAdapter::mouseEnter(const juce::MouseEvent& event)
{
    followMouse(event);
}
void TooltipSourceAdapter::mouseExit(const juce::MouseEvent& event)
{
    followMouse(event);
}
void TooltipSourceAdapter::mouseMove(const juce::MouseEvent& event)
{
    followMouse(event);
}
void TooltipSourceAdapter::mouseDown(const juce::MouseEvent& event)
{
    followMouse(event);
}
void TooltipSourceAdapter::mouseDrag(const juce::MouseEvent& event)
{
    followMouse(event);
}
void TooltipSourceAdapter::mouseUp(const juce::MouseEvent& event)
{
    followMouse(event);
}
void TooltipSourceAdapter::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails&)
{
    followMouse(event);
}

void TooltipSourceAdapter::followMouse(const juce::MouseEvent& event)
{
    lastMousePosition = event.getScreenPosition();
    startPolling();
}

// Once the mouse has left the scope's own part, nothing under it can change this scope's text
// until another mouse event arrives in the subtree, which starts the polling again.
void TooltipSourceAdapter::poll()
{
    auto reading = readUnderMouse();
    if (!reading.overScope)
        stopPolling();
    if (reading.text == text)
        return;
    text = std::move(reading.text);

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
TooltipSourceAdapter::Reading TooltipSourceAdapter::readUnderMouse() const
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
            return {tip, true};
    }
    return {};
}
} // namespace qv::orvela
