#pragma once

namespace orvela_vst3_wrapper_tests
{
/** A top-level window on the display, as a host makes one to embed a plug-in's view into. It
    has a connection of its own to the display, which it keeps open while it lives. */
class HostWindow
{
public:
    HostWindow(int x, int y, int width, int height);
    ~HostWindow();

    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    /** The window's X identifier (0 without a display), as a host hands it to attached(). */
    unsigned long id() const { return window; }

private:
    void* display = nullptr;
    unsigned long window = 0;
};
} // namespace orvela_vst3_wrapper_tests
