#include "benches/editor/BenchFramework.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace qv::orvela::bench
{
void createWindowManagerAtoms()
{
    // libX11 is loaded at run time, as the framework loads it.
    static void* const library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return;
    const auto openDisplay = reinterpret_cast<decltype(&XOpenDisplay)>(dlsym(library, "XOpenDisplay"));
    const auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(library, "XInternAtom"));
    if (openDisplay == nullptr || internAtom == nullptr)
        return;
    // Never closed: a server started without -noreset forgets its atoms once its last client
    // disconnects, and this connection may be the only one until the framework opens its own.
    static Display* const display = openDisplay(nullptr);
    if (display == nullptr)
        return;
    for (const char* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                             "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
        internAtom(display, name, False);
}
} // namespace qv::orvela::bench
