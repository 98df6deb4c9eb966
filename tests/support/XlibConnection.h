#pragma once

// Xlib's macros (None, Bool, Status...) break the framework's headers in any file that includes
// them after this one: only files kept out of unity batches include it.
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace qv::testing
{
/** A connection of the test's own to the X display, as another program would have. libX11 is
    loaded at run time, as the framework loads it; get() is null where it or the display can't be
    opened. */
class XlibConnection
{
public:
    XlibConnection()
    {
        library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        const auto openDisplay = function<decltype(&XOpenDisplay)>("XOpenDisplay");
        closeDisplay = function<decltype(&XCloseDisplay)>("XCloseDisplay");
        if (openDisplay != nullptr && closeDisplay != nullptr)
            display = openDisplay(nullptr);
    }

    ~XlibConnection()
    {
        if (display != nullptr)
            closeDisplay(display);
        if (library != nullptr)
            dlclose(library);
    }

    XlibConnection(const XlibConnection&) = delete;
    XlibConnection& operator=(const XlibConnection&) = delete;

    Display* get() const { return display; }

    /** The library's function of that name, or null. */
    template <typename Function>
    Function function(const char* name) const
    {
        return library != nullptr ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
    }

private:
    void* library = nullptr;
    Display* display = nullptr;
    decltype(&XCloseDisplay) closeDisplay = nullptr;
};
} // namespace qv::testing
