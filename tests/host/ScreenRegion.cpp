// Xlib's macros (None, Bool, Status...) break the framework's headers: this file includes neither
// the framework nor GoogleTest.
#include "host/ScreenRegion.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstddef>

namespace orvela_host_tests
{
std::uint64_t screenRegionChecksum(int x, int y, int width, int height)
{
    // One connection for the program's life: each look is then one request.
    static Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr || width <= 0 || height <= 0)
        return 0;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    // FNV-1a over the image's rows.
    std::uint64_t sum = 1469598103934665603ull;
    const auto bytes = static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < bytes; ++i)
        sum = (sum ^ static_cast<unsigned char>(image->data[i])) * 1099511628211ull;
    XDestroyImage(image);
    return sum;
}
} // namespace orvela_host_tests
