#pragma once

#include "core/views/ExtractedSample.h"

#include <string>

namespace qv::orvela::core
{

/** The demo sounds built into the program (bee.wav, bouncing-ball.wav, helicopter.wav,
    ocean-waves.wav, wind-chimes.wav). Message thread only. */
class ISampleContent
{
public:
    virtual ~ISampleContent() = default;

    /** Writes the demo sound of that file name into the temporary "Orvela Samples" folder (anew on
        every call) and describes the written file; the path is empty for an unknown name or when
        the file cannot be written or read back. */
    virtual ExtractedSample extractSample(const std::string& fileName) = 0;
};

} // namespace qv::orvela::core
