#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela::bench
{
/** Interns the window-manager atoms on the program's display and keeps that connection open for
    the rest of the process; does nothing without a display. */
void createWindowManagerAtoms();

/** Brings the framework's GUI side up once for the whole benchmark program and leaves it up until
    the process ends. Each benchmark's fixture is a static of its own, destroyed at exit in an
    order of the runtime's choosing; a framework shut down by one of them would delete objects
    that another fixture still holds, so nobody shuts it down.

    A bare X server (Xvfb without a window manager) lacks the window-manager atoms, and the
    framework looks those up once, when it opens its display, without creating them: a window it
    shows later dies of a BadAtom error. So the atoms are made before the framework starts, by
    whichever benchmark runs first, and live as long as the process. */
struct BenchFramework
{
    BenchFramework()
    {
        static auto* const framework = []
        {
            createWindowManagerAtoms();
            return new juce::ScopedJuceInitialiser_GUI();
        }();
        (void)framework;
    }
};
} // namespace qv::orvela::bench
