#include "core/editing/KeyWindow.h"

#include "core/units/ProgramConstants.h"

#include <algorithm>

namespace qv::orvela::core
{

namespace
{

constexpr int highestMidiKey = 127;

KeyRange windowFrom(int lowest, int width)
{
    return {lowest, lowest + width};
}

} // namespace

KeyRange centreKeyWindow(const KeyRange& window, int key)
{
    const int width = window.highestKey - window.lowestKey;
    const int maxLowest = std::max(0, highestMidiKey - width);
    const int lowest = std::max(0, key - (width + 1) / 2);
    return windowFrom(std::min(maxLowest, lowest), width);
}

KeyRange moveKeyWindow(const KeyRange& window, int lowestKey)
{
    const int width = window.highestKey - window.lowestKey;
    const int maxLowest = std::max(0, highestMidiKey - width);
    return windowFrom(std::min(maxLowest, std::max(0, lowestKey)), width);
}

std::string getKeyNoteName(int key)
{
    // Keys come from key windows, which stay inside 0..127; the clamp of the MIDI note name
    // only keeps a stray key from indexing outside the note names.
    return getMidiNoteName(key);
}

} // namespace qv::orvela::core
