#pragma once

#include <string>

namespace qv::orvela::core
{

/** What a gesture card shows about the gesture's sound. */
struct SoundfileSummary
{
    /** Name shown for the sound (the imported file's name); empty when the gesture has none. */
    std::string displayName;
    /** Length of the trimmed sound in seconds. */
    float trimmedSeconds = 0.0f;
    /** How many gestures of the room use the same sample file. */
    int useCount = 0;
    /** Channel count of the sample: 1 or 2, 0 when the gesture has none. */
    int numChannels = 0;
    /** True when the gesture has a sound but its file can't be read from the room's samples
        folder (deleted, moved away, or no regular file): a missing sound, which can't be shown,
        trimmed or rendered again. */
    bool missing = false;

    /** True when every field is equal. */
    friend bool operator==(const SoundfileSummary&, const SoundfileSummary&) = default;
};

} // namespace qv::orvela::core
