#pragma once

#include "core/editing/ISoundfileImporter.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IAudioDecoder.h"
#include "core/ports/IAudioFileConverter.h"
#include "core/ports/IAudioTrimmer.h"
#include "core/rooms/IFileNameGenerator.h"

#include <memory>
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
    import leaves no new file behind. */
class SoundfileImporter : public ISoundfileImporter
{
public:
    /** Takes the services it owns; room must outlive the importer. */
    SoundfileImporter(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IAudioDecoder> decoder,
                      std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter,
                      RoomModel& room, IFactory& factory);

    bool importSoundfile(Gesture& gesture, const std::string& path, float sampleRate, int numChannels) override;

private:
    struct Names;

    bool bringSampleIn(const std::string& roomId, const std::string& path, float sampleRate, const Names& names);
    std::shared_ptr<const AudioClip> writeDry(const std::string& roomId, int numChannels, const Names& names);
    void adopt(Gesture& gesture, const Names& names, std::shared_ptr<const AudioClip> dryClip);
    void removeOldFiles(const std::string& roomId, const Names& names);

    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<IAudioDecoder> decoder;
    std::unique_ptr<IAudioTrimmer> trimmer;
    std::unique_ptr<IAudioFileConverter> converter;
    std::unique_ptr<IFileNameGenerator> fileNames;
    RoomModel& room;
};

} // namespace qv::orvela::core
