#pragma once

#include "core/editing/ISoundfileImporter.h"
#include "core/editing/SoundfileImportPlan.h"
#include "core/model/AudioClip.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IAudioDecoder.h"
#include "core/ports/IAudioFileConverter.h"
#include "core/ports/IAudioTrimmer.h"
#include "core/rooms/IFileNameGenerator.h"

#include <atomic>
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

/** Imports sound files into the open room's "samples" folder under new UUID names (a 48 kHz
    file copied as it is, 44.1 and 96 kHz files converted to 48 kHz float WAV), writes the
    gesture's dry file, and only once the new sound is in place and decodes as what the caller
    said it is, points the gesture at it and removes the files it no longer needs. A failed
    import leaves no new file behind.

    importSoundfile does it all at once. The same work comes in three stages for an import that
    runs in the background: plan (message thread: checks and names), writeFiles (any thread: the
    file work, touching no model) and adopt or discard (message thread). While writeFiles runs on
    another thread, the message thread may only call plan. */
class SoundfileImporter : public ISoundfileImporter
{
public:
    /** Takes the services it owns; room must outlive the importer. */
    SoundfileImporter(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IAudioDecoder> decoder,
                      std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter,
                      RoomModel& room, IFactory& factory);

    bool importSoundfile(Gesture& gesture, const std::string& path, float sampleRate, int numChannels) override;

    /** Message thread: the names for importing the file at path into gesture; nothing when the
        file is refused (isSupportedSoundfile) or no room is open. Writes nothing. */
    std::optional<SoundfileImportPlan> plan(const Gesture& gesture, const std::string& path, float sampleRate,
                                            int numChannels);

    /** Any thread: brings the sound into "samples" and writes its dry file, and returns the dry
        file decoded; null on any failure, which leaves no new file behind. When cancelled is
        given and becomes true between the two steps, stops there (also leaving nothing). */
    std::shared_ptr<const AudioClip> writeFiles(const SoundfileImportPlan& plan,
                                                const std::atomic<bool>* cancelled = nullptr);

    /** Message thread, after writeFiles: points gesture at the new sound, resets its trim, gives it
        dryClip and deletes the files it no longer needs (what it held by then, whatever changed
        since the plan). The dry file follows a key changed meanwhile. False, with the new files
        deleted, when the open room is no longer the plan's or the dry file cannot be renamed. */
    bool adopt(Gesture& gesture, const SoundfileImportPlan& plan, std::shared_ptr<const AudioClip> dryClip);

    /** Deletes what writeFiles wrote for plan; for an import that is not wanted any more. */
    void discard(const SoundfileImportPlan& plan);

private:
    bool bringSampleIn(const SoundfileImportPlan& plan);
    std::shared_ptr<const AudioClip> writeDry(const SoundfileImportPlan& plan);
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
