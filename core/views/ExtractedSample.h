#pragma once

#include <string>

namespace qv::orvela::core
{

/** A built-in demo sound written to disk, with what was read back from the written file. */
struct ExtractedSample
{
    /** Full path of the written file; empty when nothing could be written or read back. */
    std::string path;
    /** Sample rate of the written file in Hz. */
    float sampleRate = 0.0f;
    /** Channel count of the written file. */
    int numChannels = 0;
};

} // namespace qv::orvela::core
