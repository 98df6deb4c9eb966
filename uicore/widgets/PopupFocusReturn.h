#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::uicore
{

/** Gives the keyboard focus back to the window a popup (a menu, a call-out box) was opened over,
    as the popup closes.

    A popup is a window of its own, and a click into it makes it the X input focus. When it closes
    the focus falls to the desktop, not back to the window below, and the framework's own hand-back
    after a menu only runs while a component still holds the keyboard focus, which the popup's
    click has just taken away. The window then gets the focus back only with the user's next click,
    and that late focus event hands the keyboard to the component that had it before the popup:
    a text field clicked first after a menu never gets what is typed into it. Giving the focus back
    as the popup closes lets the next click land on a window that already has it.

    Call it once on the popup's own window as it is made (from a look-and-feel's
    preparePopupMenuWindow, or right after a call-out box is launched). Nothing is handed back when
    no window of this process had the focus as the popup opened, or when another application has
    taken it since. Message thread. */
void returnFocusWhenPopupCloses(juce::Component& popupWindow);

} // namespace qv::uicore
