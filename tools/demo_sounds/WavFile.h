#pragma once

#include "SynthKit.h"

#include <string>
#include <vector>

namespace demo_sounds
{
/** Writes equally long channels as a 16-bit PCM WAV file at 48 kHz. The data goes to a temporary
    file beside the target, which then replaces it, so a failed run leaves no partial file.
    Returns false when the file could not be written. */
bool writeWav16(const std::string& path, const std::vector<Channel>& channels);
} // namespace demo_sounds
