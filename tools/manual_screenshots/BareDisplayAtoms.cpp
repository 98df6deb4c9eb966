/*
 * Interns a fixed list of atoms through a run-time loaded libX11; the constructor stops at the
 * first step that fails, and the destructor releases whatever the library and display pointers
 * hold.
 */
#include "tools/manual_screenshots/BareDisplayAtoms.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <initializer_list>

namespace qv::orvela::screenshots
{
BareDisplayAtoms::BareDisplayAtoms()
{
    library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return;
    // decltype only borrows the type, so nothing here links against libX11.
    const auto openDisplay = reinterpret_cast<decltype(&XOpenDisplay)>(dlsym(library, "XOpenDisplay"));
    const auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(library, "XInternAtom"));
    closeDisplay = reinterpret_cast<int (*)(void*)>(dlsym(library, "XCloseDisplay"));
    if (openDisplay == nullptr || internAtom == nullptr || closeDisplay == nullptr)
        return;
    auto* opened = openDisplay(nullptr);
    display = opened;
    if (opened == nullptr)
        return;
    // False for only_if_exists makes the server create a missing atom.
    for (const char* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                             "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
        internAtom(opened, name, False);
}

BareDisplayAtoms::~BareDisplayAtoms()
{
    // A non-null display implies closeDisplay was resolved.
    if (display != nullptr)
        closeDisplay(display);
    // Unloaded last, because closeDisplay points into it.
    if (library != nullptr)
        dlclose(library);
}
} // namespace qv::orvela::screenshots
