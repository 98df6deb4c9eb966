/*
 * Builds one font from compiled-in bytes on the first call and returns that same object ever
 * after.
 */
#include "uicore/theme/EmbeddedTypeface.h"

#include <BinaryData.h>

namespace qv::uicore
{
const juce::Font& getEmbeddedTypeface()
{
    static const juce::Font font{juce::Typeface::createSystemTypefaceFor(
        BinaryData::RobotoCondensed_ttf, static_cast<size_t>(BinaryData::RobotoCondensed_ttfSize))};
    return font;
}
} // namespace qv::uicore
