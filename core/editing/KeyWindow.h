#pragma once

#include "core/views/KeyRange.h"

#include <string>

/** Rules that move the window of keys shown on the key strip; both keep the window's width and
    keep it inside the MIDI keys 0..127. */
namespace qv::orvela::core
{

/** The window moved so that key lies at its middle (or as near as the ends 0 and 127 allow). */
KeyRange centreKeyWindow(const KeyRange& window, int key);

/** The window moved to start at lowestKey, held inside 0..127. */
KeyRange moveKeyWindow(const KeyRange& window, int lowestKey);

/** Name of a key with its octave, key 60 being "C4" and key 69 "A4". Meant for keys 0..127;
    a key outside is clamped to that range rather than read past the note names. */
std::string getKeyNoteName(int key);

} // namespace qv::orvela::core
