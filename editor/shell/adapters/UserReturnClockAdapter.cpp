#include "editor/shell/adapters/UserReturnClockAdapter.h"

#include <utility>

namespace qv::orvela
{
UserReturnClockAdapter::UserReturnClockAdapter(juce::Component& areaToFollow)
    : UserReturnClockAdapter(areaToFollow,
                             [] { return juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(); })
{
}

UserReturnClockAdapter::UserReturnClockAdapter(juce::Component& areaToFollow, ComponentUnderMouse componentUnderMouse)
    : area(&areaToFollow),
      underMouse(std::move(componentUnderMouse))
{
    listenToAreaWindow();
    area->addComponentListener(this);
    juce::Desktop::getInstance().addFocusChangeListener(this);
    mouseInside = isInAreaWindow(underMouse ? underMouse() : nullptr);
    windowFocused = isInAreaWindow(juce::Component::getCurrentlyFocusedComponent());
}

UserReturnClockAdapter::~UserReturnClockAdapter()
{
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    area->removeComponentListener(this);
    if (auto* top = window.get())
        top->removeMouseListener(this);
}

void UserReturnClockAdapter::listenToAreaWindow()
{
    auto* top = area->getTopLevelComponent();
    if (top == window.get())
        return;
    if (auto* previous = window.get())
        previous->removeMouseListener(this);
    window = top;
    top->addMouseListener(this, true);
}

// The area goes into a window (or out of one) after the adapter is made: the editor is put into
// its window once it is built.
void UserReturnClockAdapter::componentParentHierarchyChanged(juce::Component&)
{
    listenToAreaWindow();
}

void UserReturnClockAdapter::addListener(core::IClock::Listener* listener)
{
    listeners.add(listener);
}

void UserReturnClockAdapter::removeListener(core::IClock::Listener* listener)
{
    listeners.remove(listener);
}

void UserReturnClockAdapter::mouseEnter(const juce::MouseEvent& event)
{
    const bool inside = isInAreaWindow(event.eventComponent);
    const bool returned = inside && !mouseInside;
    mouseInside = inside;
    if (returned)
        tick();
}

// Moving from one component to another, the framework sends the exit once the mouse is over the
// new one: within the window, the window still has it. Coming in from elsewhere is the enter's to
// tell.
void UserReturnClockAdapter::mouseExit(const juce::MouseEvent&)
{
    if (!isInAreaWindow(underMouse ? underMouse() : nullptr))
        mouseInside = false;
}

void UserReturnClockAdapter::globalFocusChanged(juce::Component* focusedComponent)
{
    const bool focused = isInAreaWindow(focusedComponent);
    const bool returned = focused && !windowFocused;
    windowFocused = focused;
    if (returned)
        tick();
}

bool UserReturnClockAdapter::isInAreaWindow(juce::Component* component) const
{
    return component != nullptr && component->getTopLevelComponent() == area->getTopLevelComponent();
}

void UserReturnClockAdapter::tick()
{
    listeners.notify([](core::IClock::Listener& listener) { listener.onClockTick(); });
}
} // namespace qv::orvela
