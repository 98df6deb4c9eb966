#pragma once

#include <string>

namespace qv::orvela::core
{

class Gesture;

/** Gives a gesture a new sound chosen by the user: stores a 48 kHz copy in the open room, writes
    its untrimmed dry file and points the gesture at it. Message thread. */
class ISoundfileImporter
{
public:
    virtual ~ISoundfileImporter() = default;

    /** True when the gesture now plays the sound at path. sampleRate and numChannels are the
        caller's reading of the file. On false the gesture, the room's files and its sample pool
        are as they were, and the caller tells the user the file is unsupported. */
    virtual bool importSoundfile(Gesture& gesture, const std::string& path, float sampleRate, int numChannels) = 0;
};

} // namespace qv::orvela::core
