#pragma once

#include <string>

namespace qv::orvela::core
{

/** One sound file on its way into a gesture, as decided on the message thread before any file is
    written: where it comes from, what the caller read from it, and the names it will have in the
    room. The file work then needs nothing else, so it can run on another thread. */
struct SoundfileImportPlan
{
    /** The room the files go into. */
    std::string roomId;
    /** The chosen file's full path (UTF-8). */
    std::string sourcePath;
    /** The caller's reading of the file's rate, in Hz. */
    float sampleRate = 0.0f;
    /** The caller's reading of its channel count (1 or 2). */
    int numChannels = 0;
    /** The chosen file's name, as the card and the sample pool show it. */
    std::string chosenFile;
    /** The new sample's name in "samples" (a new UUID and an extension). */
    std::string newSample;
    /** The gesture's key when the plan was made; the dry file is named with it. */
    int key = 0;
    /** The new dry file's name in "dry": the whole new sound, no fades. */
    std::string newDry;
};

} // namespace qv::orvela::core
