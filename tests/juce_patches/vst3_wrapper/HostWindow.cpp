// Xlib's macros (None, Bool, Status...) break the framework's headers: this file includes neither
// the framework nor GoogleTest.
#include "juce_patches/vst3_wrapper/HostWindow.h"

#include <X11/Xlib.h>

#include <initializer_list>

namespace orvela_vst3_wrapper_tests
{
HostWindow::HostWindow(int x, int y, int width, int height)
{
    auto* connection = XOpenDisplay(nullptr);
    if (connection == nullptr)
        return;
    display = connection;
    // A bare X server has none of the atoms a window manager makes; the framework only looks
    // them up, and a window it puts on such a display dies of a BadAtom error.
    for (const char* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                             "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
        XInternAtom(connection, name, False);
    const int screen = DefaultScreen(connection);
    window = XCreateSimpleWindow(connection, RootWindow(connection, screen), x, y, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, BlackPixel(connection, screen),
                                 BlackPixel(connection, screen));
    XMapWindow(connection, window);
    XSync(connection, False);
}

HostWindow::~HostWindow()
{
    auto* connection = static_cast<Display*>(display);
    if (connection == nullptr)
        return;
    XDestroyWindow(connection, window);
    XCloseDisplay(connection);
}
} // namespace orvela_vst3_wrapper_tests
