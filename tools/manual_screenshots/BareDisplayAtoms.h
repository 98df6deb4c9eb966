#pragma once

namespace qv::orvela::screenshots
{
/** Makes a bare X server (Xvfb without a window manager) able to take the editor's window. Such a
    server lacks the atoms a window manager creates (WM_PROTOCOLS, WM_STATE and the like); the
    framework only looks those up and dies of a BadAtom error on a window it puts there. This
    creates them, as a window manager would, and keeps its connection open so that the server
    does not reset and forget them. libX11 is loaded at run time, as the framework loads it.
    Create it before the framework opens the display. */
class BareDisplayAtoms
{
public:
    BareDisplayAtoms();
    ~BareDisplayAtoms();

    BareDisplayAtoms(const BareDisplayAtoms&) = delete;
    BareDisplayAtoms& operator=(const BareDisplayAtoms&) = delete;

private:
    // Kept free of the X headers, whose macros clash with the framework's names.
    void* library = nullptr;
    void* display = nullptr;
    int (*closeDisplay)(void*) = nullptr;
};
} // namespace qv::orvela::screenshots
