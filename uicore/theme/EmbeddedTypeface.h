#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qv::uicore
{
/** The one process-wide font made from the compiled-in Roboto Condensed Regular, at the
    framework's default height of 14 px.

    The typeface is created on the first call (thread-safe static initialisation) and lives until
    program exit. Callers copy the font and change the height or kerning on their copy.
    Message thread, or any thread once the first call has returned.
*/
const juce::Font& getEmbeddedTypeface();
} // namespace qv::uicore
