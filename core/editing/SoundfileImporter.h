#pragma once

#include "core/editing/ISoundfileImporter.h"
#include "core/editing/SoundfileImportPlan.h"
#include "core/editing/SoundfileImportTarget.h"
#include "core/editing/SoundfileProblem.h"
#include "core/model/AudioClip.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IAudioDecoder.h"
#include "core/ports/IAudioFileConverter.h"
#include "core/ports/IAudioTrimmer.h"
#include "core/ports/ICancellation.h"
#include "core/rooms/names/IFileNameGenerator.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;

/** True for a ".wav", ".aiff" or ".aif" file (case ignored) at exactly 44100, 48000 or 96000 Hz
    with one or two channels. The extension is the text from the last dot of the path's last
    component; a name whose only dot is its first character has none. */
bool isSupportedSoundfile(const std::string& path, float sampleRate, int numChannels);

/** What SoundfileImporter::writeFiles leaves: the new dry file decoded, or, when there is none, why
    the files could not be written. */
struct WrittenSoundfile
{
    /** The dry file as the gesture will play it; null on failure. */
    std::shared_ptr<const AudioClip> dryClip;
    /** Why dryClip is null; nothing to go by while it is not. */
    SoundfileProblem problem = SoundfileProblem::NotWritten;
};

/** Imports sound files into the open room's "samples" folder under new UUID names (a 48 kHz
    file copied as it is, 44.1 and 96 kHz files converted to 48 kHz float WAV), writes the
    gesture's dry file, and only once the new sound is in place and decodes as what the caller
    said it is, points the gesture at it and removes the files it no longer needs. A failed
    import leaves no new file behind.

    importSoundfile does it all at once. The same work comes in three stages for an import that
    runs in the background: plan (message thread: checks and names), writeFiles (any thread: the
    file work, touching no model) and adopt or discard (message thread). While writeFiles runs on
    another thread, the message thread may only call plan and findRefusal, which ask the directory
    only its probes (canReadFile, canWriteRoom), answered from any thread. A failure comes back with
    its cause (SoundfileProblem), so that the user is told what to mend. */
class SoundfileImporter : public ISoundfileImporter
{
public:
    /** Takes the services it owns; room must outlive the importer. */
    SoundfileImporter(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IAudioDecoder> decoder,
                      std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter,
                      RoomModel& room, IFactory& factory);

    bool importSoundfile(Gesture& gesture, const std::string& path, float sampleRate, int numChannels) override;

    /** Message thread: the names for importing the file at path into gesture; nothing when
        findRefusal finds a reason to refuse it. Writes nothing. */
    std::optional<SoundfileImportPlan> plan(const Gesture& gesture, const std::string& path, float sampleRate,
                                            int numChannels);

    /** Message thread: why the file at path is refused before anything is written, if it is. By
        the caller's reading it is no supported sound (Unreadable when the file can't even be
        opened, as a reading of 0 Hz and 0 channels may mean); or no room is open, or the open
        room's folder can't be written (RoomNotWritable). Asks the directory only what it answers
        from any thread, so it may run while writeFiles does. */
    std::optional<SoundfileProblem> findRefusal(const std::string& path, float sampleRate, int numChannels);

    /** Any thread: brings the sound into "samples" and writes its dry file, and returns the dry
        file decoded, or why there is none; a failure leaves no new file behind. Asks cancelled
        between its steps and between the blocks of its copies and decodes: once it says stop,
        returns soon after with no dry clip (NotWritten), also leaving nothing. */
    WrittenSoundfile writeFiles(const SoundfileImportPlan& plan, const ICancellation& cancelled);

    /** Any thread, not beside writeFiles: why writing plan's files into its room failed, asked of
        the file system once it has: the room can't be written, else the source can't be read, else
        it reads as no sound, else the write itself failed (a full disk). */
    SoundfileProblem whyNotWritten(const SoundfileImportPlan& plan);

    /** Message thread, after writeFiles: points gesture at the new sound, resets its trim, gives it
        dryClip and deletes the files it no longer needs (what it held by then, whatever changed
        since the plan). The dry file follows a key changed meanwhile. False, with the new files
        deleted, when the open room is no longer the plan's or the dry file cannot be renamed. */
    bool adopt(Gesture& gesture, const SoundfileImportPlan& plan, std::shared_ptr<const AudioClip> dryClip);

    /** Deletes what writeFiles wrote for plan; for an import that is not wanted any more. */
    void discard(const SoundfileImportPlan& plan);

    /** Message thread, after writeFiles, for an import whose room is not open here: points the
        gesture target names in the room's stored room.json at the new sound (read into storedRoom,
        a model of its own, never the open one), resets its trim, writes the file back and then
        deletes the files nothing names any more. Nothing when it is done; otherwise why not, with
        the new files deleted and room.json as it was: GestureChanged when the gesture on target's
        key is not target (or target moved to another key), RoomLeft when it is gone. The caller
        holds the room's claim. */
    std::optional<SoundfileProblem> adoptIntoStoredRoom(const SoundfileImportPlan& plan,
                                                        const SoundfileImportTarget& target, RoomModel& storedRoom);

private:
    bool bringSampleIn(const SoundfileImportPlan& plan, const ICancellation& cancelled);
    WrittenSoundfile writeDry(const SoundfileImportPlan& plan, const ICancellation& cancelled);
    bool renameDry(const SoundfileImportPlan& plan, const std::string& dryName);
    void removeOldFiles(const std::string& roomId, const std::string& oldSample, const std::string& oldDry,
                        const std::string& newDry);

    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<IAudioDecoder> decoder;
    std::unique_ptr<IAudioTrimmer> trimmer;
    std::unique_ptr<IAudioFileConverter> converter;
    std::unique_ptr<IFileNameGenerator> fileNames;
    RoomModel& room;
};

} // namespace qv::orvela::core
