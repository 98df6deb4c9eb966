#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela::bench
{
/** Brings the framework's GUI side up once for the whole benchmark program and leaves it up until
    the process ends. Each benchmark's fixture is a static of its own, destroyed at exit in an
    order of the runtime's choosing; a framework shut down by one of them would delete objects
    that another fixture still holds, so nobody shuts it down. */
struct BenchFramework
{
    BenchFramework()
    {
        static auto* const framework = new juce::ScopedJuceInitialiser_GUI();
        (void) framework;
    }
};
} // namespace qv::orvela::bench
