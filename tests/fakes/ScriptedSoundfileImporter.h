#pragma once

#include "core/editing/ISoundfileImporter.h"
#include "core/model/Gesture.h"

#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** A sound importer whose answer the test sets. It records every call and, when it succeeds,
    points the gesture at the sound the way the real importer does (its soundfile value). */
class ScriptedSoundfileImporter : public core::ISoundfileImporter
{
public:
    /** One importSoundfile call as it was made. */
    struct Call
    {
        core::Gesture* gesture = nullptr;
        std::string path;
        float sampleRate = 0.0f;
        int numChannels = 0;
    };

    bool importSoundfile(core::Gesture& gesture, const std::string& path, float sampleRate, int numChannels) override
    {
        calls.push_back({&gesture, path, sampleRate, numChannels});
        if (succeed)
            gesture.getSoundfile().set(importedName);
        return succeed;
    }

    /** The answer of every later call. */
    bool succeed = true;
    /** The sample file name a successful import gives the gesture. */
    std::string importedName = "imported.wav";
    /** Every call, in order. */
    std::vector<Call> calls;
};

} // namespace qv::orvela::testing
