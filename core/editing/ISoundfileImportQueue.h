#pragma once

#include "core/editing/SoundfileProblem.h"

#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

class Gesture;

/** An import that has not ended yet, as the user knows it. */
struct SoundfileImportInProgress
{
    /** The chosen file's name. */
    std::string file;
    /** The name of the gesture it goes into. */
    std::string gesture;
    /** The name of the room that gesture is in, open or not. */
    std::string room;
};

/** A room that an import was chosen in and that was no longer open here, or no longer this
    instance's to write, when the import ended. */
struct SoundfileImportRoom
{
    /** The room's identifier. */
    std::string roomId;
    /** The room's name as last seen. */
    std::string name;
    /** The name of the gesture the import was for, as last seen. */
    std::string gesture;
};

/** Gives gestures the sound files the user chooses without holding up the message thread: the
    file work (copying or converting a long file, writing and decoding its dry file) runs in the
    background, one import after another, and each gesture takes its new sound once its files are
    in place. Meanwhile the room stays usable; an import whose gesture is deleted, or whose room is
    deleted, is dropped with its files. One whose room is left goes on: it ends in that room's
    stored file, or in the gesture itself should the room be open again, and held by this instance,
    by then. It only ever ends in the gesture it was chosen for, as last seen (key, name and
    sound), and only in a room this instance holds. Message thread. */
class ISoundfileImportQueue
{
public:
    /** Hears imports start, end and fail. Not owned. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** An import was queued, finished or dropped: what getImportingFile answers changed. */
        virtual void importsChanged() = 0;
        /** The file at path could not be imported into a gesture that still exists, for the
            reason given; the gesture is as it was. leftRoom names the gesture's room, and the
            gesture, when the import could not end in the open room (it had been left, or is held
            by another instance, or the gesture changed); nothing when it ended there. */
        virtual void importFailed(const std::string& path, SoundfileProblem problem,
                                  const std::optional<SoundfileImportRoom>& leftRoom) = 0;
    };

    virtual ~ISoundfileImportQueue() = default;

    /** Queues the file at path for gesture; sampleRate and numChannels are the caller's reading of
        it. Nothing when it is queued; when it is refused at once, with nothing queued, why (not a
        supported sound file by that reading, a file that can't be read, no room open or a room
        that can't be written): the caller then tells the user. */
    virtual std::optional<SoundfileProblem> startImport(Gesture& gesture, const std::string& path, float sampleRate,
                                                        int numChannels) = 0;

    /** The name of the file being imported into gesture (the last one queued for it); empty when
        none is. */
    virtual std::string getImportingFile(const Gesture* gesture) const = 0;

    /** Every import queued or running, in the order they run, those of rooms left included; not
        one dropped with its gesture or its room, which ends without a word. */
    virtual std::vector<SoundfileImportInProgress> getImportsInProgress() const = 0;

    /** Adds a listener; null and one present already are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
