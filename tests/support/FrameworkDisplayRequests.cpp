// The X headers come with the framework's own windowing declarations only on request, before
// anything includes the framework: this file compiles alone, without the precompiled header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "support/FrameworkDisplayRequests.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::testing
{
unsigned long frameworkDisplayRequests()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return 0;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return NextRequest(display);
}
} // namespace qv::testing
