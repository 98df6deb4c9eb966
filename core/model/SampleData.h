#pragma once

#include <string>

namespace qv::orvela::core
{

/** One sound file imported into a room, as the sample pool and room.json keep it. */
struct SampleData
{
    /** The imported file's own name, shown to the user. */
    std::string name;
    /** Sample rate of the stored file in Hz (48000 for files imported by this system). */
    float sampleRate = 0.0f;
    /** The file's name in the room's samples folder (a UUID and an extension); the pool's key. */
    std::string uuid;
    /** 1 or 2. */
    int numChannels = 1;

    /** Member-wise equality, the rate by IEEE comparison. */
    friend bool operator==(const SampleData&, const SampleData&) = default;
};

} // namespace qv::orvela::core
