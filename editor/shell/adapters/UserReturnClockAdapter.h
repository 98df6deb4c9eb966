#pragma once

#include "core/ports/IClock.h"
#include "editor/shell/adapters/AdapterListenerSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qv::orvela
{
/** An IClock that ticks when the user comes back to the window an area of the editor lies in: the
    mouse enters the window from outside it (moving within the window does not count, nor does a
    visit to a popup of the program's own that comes back), or the window gets the keyboard focus
    back. For presenters that look again at what may have changed outside the program while the
    user was elsewhere (a sound deleted in a file manager), at the moment the user may look at it,
    and never while nobody does: no timer runs. Every such presenter of the window hears the same
    return, so all that they show agrees.
    It hears the mouse events of the area's window only (those of its top-level component and all
    inside it, followed as the area moves into another window), never the desktop's: a global
    mouse listener has the framework ask the display server where the mouse is ten times a second
    for as long as it lives, an idle window included.
    The area must outlive the adapter. Message thread only. */
class UserReturnClockAdapter : public core::IClock,
                               public juce::MouseListener,
                               public juce::FocusChangeListener,
                               private juce::ComponentListener
{
public:
    /** What the adapter asks for the component under the mouse; null when there is none. */
    using ComponentUnderMouse = std::function<juce::Component*()>;

    /** Follows the mouse in the area's window and the keyboard focus of the whole program (asking
        the main mouse source which component the mouse is over). */
    explicit UserReturnClockAdapter(juce::Component& area);
    /** As above, asking componentUnderMouse in place of the main mouse source (tests). */
    UserReturnClockAdapter(juce::Component& area, ComponentUnderMouse componentUnderMouse);
    /** Stops following both. */
    ~UserReturnClockAdapter() override;

    UserReturnClockAdapter(const UserReturnClockAdapter&) = delete;
    UserReturnClockAdapter& operator=(const UserReturnClockAdapter&) = delete;

    void addListener(core::IClock::Listener* listener) override;
    void removeListener(core::IClock::Listener* listener) override;

    /** The mouse entered a component of the program: a tick when it is in the area's window and
        the mouse was outside that window. */
    void mouseEnter(const juce::MouseEvent& event) override;
    /** The mouse left a component of the program: outside the area's window once nothing of that
        window is under it. */
    void mouseExit(const juce::MouseEvent& event) override;
    /** The keyboard focus moved: a tick when it comes back into the area's window from elsewhere
        (the framework clears it while the window is inactive). */
    void globalFocusChanged(juce::Component* focusedComponent) override;

private:
    bool isInAreaWindow(juce::Component* component) const;
    void tick();
    /** Moves the mouse listener to the area's current top-level component. */
    void listenToAreaWindow();
    void componentParentHierarchyChanged(juce::Component&) override;

    juce::Component* area;
    // The top-level component whose subtree's mouse events this adapter hears; gone with it.
    juce::WeakReference<juce::Component> window;
    ComponentUnderMouse underMouse;
    bool mouseInside = false;
    bool windowFocused = false;
    AdapterListenerSet<core::IClock::Listener> listeners;
};
} // namespace qv::orvela
