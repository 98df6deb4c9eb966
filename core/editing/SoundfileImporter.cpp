#include "core/editing/SoundfileImporter.h"

#include "core/factory/IFactory.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/model/SampleData.h"
#include "core/rooms/names/GestureFileNames.h"
#include "core/rooms/names/RoomFileName.h"
#include "core/rooms/names/Uuid.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace qv::orvela::core
{

namespace
{

constexpr float kEngineRateHz = 48000.0f;

std::string lastComponent(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The extension with its dot as written; empty when the name has none.
std::string extensionOf(const std::string& path)
{
    const std::string name = lastComponent(path);
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return name.substr(dot);
}

std::string toLowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// What a value holds after set(target): an observable value keeps its current content when the
// new one compares equal, so a stored -0.0 survives a reset to 0. The dry name must hash what
// the gesture will really hold, or the next trim would look for a file that was never written.
float storedAfterSet(const IValue<float>& value, float target)
{
    const float current = value.get();
    return current == target ? current : target;
}

// The dry file gesture asks for once takeNewSound has given it newSample.
std::string dryNameOnceTaken(IFileNameGenerator& fileNames, const Gesture& gesture, const std::string& newSample)
{
    const GestureTrim& trim = gesture.getTrim();
    return fileNames.makeDryFileName(newSample, gesture.getKey().get(), storedAfterSet(*trim.trimStart, 0.0f),
                                     storedAfterSet(*trim.trimEnd, 1.0f), storedAfterSet(*trim.fadeIn, 0.0f),
                                     storedAfterSet(*trim.fadeOut, 0.0f));
}

// What an import does to the gesture and the room it is in, the open one or a stored one: the new
// sound in the room's pool, the gesture on it, untrimmed.
void takeNewSound(RoomModel& model, Gesture& gesture, const SoundfileImportPlan& names)
{
    model.addSample(SampleData{names.chosenFile, kEngineRateHz, names.newSample, names.numChannels});
    gesture.getSoundfile().set(names.newSample);
    GestureTrim& trim = gesture.getTrim();
    trim.trimStart->set(0.0f);
    trim.trimEnd->set(1.0f);
    trim.fadeIn->set(0.0f);
    trim.fadeOut->set(0.0f);
}

} // namespace

bool isSupportedSoundfile(const std::string& path, float sampleRate, int numChannels)
{
    static const std::array<std::string, 3> extensions{".wav", ".aiff", ".aif"};
    const std::string extension = toLowerAscii(extensionOf(path));
    const bool knownExtension = std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
    const bool knownRate = sampleRate == 44100.0f || sampleRate == 48000.0f || sampleRate == 96000.0f;
    return knownExtension && knownRate && (numChannels == 1 || numChannels == 2);
}

SoundfileImporter::SoundfileImporter(std::unique_ptr<IAppDataDirectory> directoryToUse,
                                     std::unique_ptr<IAudioDecoder> decoderToUse,
                                     std::unique_ptr<IAudioTrimmer> trimmerToUse,
                                     std::unique_ptr<IAudioFileConverter> converterToUse, RoomModel& roomToUse,
                                     IFactory& factory)
    : directory(std::move(directoryToUse)),
      decoder(std::move(decoderToUse)),
      trimmer(std::move(trimmerToUse)),
      converter(std::move(converterToUse)),
      fileNames(factory.createFileNameGenerator()),
      room(roomToUse)
{
}

bool SoundfileImporter::importSoundfile(Gesture& gesture, const std::string& path, float sampleRate, int numChannels)
{
    const auto names = plan(gesture, path, sampleRate, numChannels);
    if (!names)
        return false;
    auto written = writeFiles(*names, neverCancelled());
    return written.dryClip != nullptr && adopt(gesture, *names, std::move(written.dryClip));
}

std::optional<SoundfileImportPlan> SoundfileImporter::plan(const Gesture& gesture, const std::string& path,
                                                           float sampleRate, int numChannels)
{
    if (findRefusal(path, sampleRate, numChannels))
        return std::nullopt;
    const std::optional<std::string> roomId = room.getRoomId().get();
    SoundfileImportPlan names;
    names.roomId = *roomId;
    names.sourcePath = path;
    names.sampleRate = sampleRate;
    names.numChannels = numChannels;
    names.chosenFile = lastComponent(path);
    names.newSample = makeUuid() + (sampleRate == kEngineRateHz ? extensionOf(path) : std::string(".wav"));
    names.key = gesture.getKey().get();
    const GestureTrim& trim = gesture.getTrim();
    names.newDry = fileNames->makeDryFileName(names.newSample, names.key, storedAfterSet(*trim.trimStart, 0.0f),
                                              storedAfterSet(*trim.trimEnd, 1.0f), storedAfterSet(*trim.fadeIn, 0.0f),
                                              storedAfterSet(*trim.fadeOut, 0.0f));
    return names;
}

std::optional<SoundfileProblem> SoundfileImporter::findRefusal(const std::string& path, float sampleRate,
                                                               int numChannels)
{
    if (!isSupportedSoundfile(path, sampleRate, numChannels))
        return directory->canReadFile(path) ? SoundfileProblem::Unsupported : SoundfileProblem::Unreadable;
    const std::optional<std::string> roomId = room.getRoomId().get();
    // Refused here, the user hears at once why, rather than after the file was read for nothing.
    if (!roomId || !directory->canWriteRoom(*roomId))
        return SoundfileProblem::RoomNotWritable;
    return std::nullopt;
}

// A stopped import is no failure to explain, so the file system is not asked why. A stop that
// came just as a step ended finds that step's file in place: it goes as a failure's would.
WrittenSoundfile SoundfileImporter::writeFiles(const SoundfileImportPlan& names, const ICancellation& cancelled)
{
    const bool sampleIn = bringSampleIn(names, cancelled);
    if (!sampleIn && !cancelled.isCancelled())
        return {nullptr, whyNotWritten(names)};
    WrittenSoundfile written{nullptr, SoundfileProblem::NotWritten};
    if (sampleIn && !cancelled.isCancelled())
        written = writeDry(names, cancelled);
    if (written.dryClip != nullptr && cancelled.isCancelled())
    {
        directory->deleteDry(names.roomId, names.newDry);
        written = {nullptr, SoundfileProblem::NotWritten};
    }
    if (written.dryClip == nullptr)
        directory->deleteSample(names.roomId, names.newSample);
    return written;
}

// A file whose header passed for a sound may still be none: a failure to read it as one is no
// matter of disk space.
SoundfileProblem SoundfileImporter::whyNotWritten(const SoundfileImportPlan& names)
{
    if (!directory->canWriteRoom(names.roomId))
        return SoundfileProblem::RoomNotWritable;
    if (!directory->canReadFile(names.sourcePath))
        return SoundfileProblem::Unreadable;
    if (!decoder->readDurationSeconds(names.sourcePath))
        return SoundfileProblem::Unsupported;
    return SoundfileProblem::NotWritten;
}

bool SoundfileImporter::adopt(Gesture& gesture, const SoundfileImportPlan& names,
                              std::shared_ptr<const AudioClip> dryClip)
{
    if (room.getRoomId().get() != std::optional<std::string>(names.roomId))
    {
        discard(names);
        return false;
    }
    // What the gesture holds now, which may differ from what it held when the plan was made.
    const std::string oldSample = gesture.getSoundfile().get();
    const std::string oldDry = oldSample.empty() ? std::string() : makeDryFileNameOf(*fileNames, gesture);
    const std::string newDry = dryNameOnceTaken(*fileNames, gesture, names.newSample);
    if (newDry != names.newDry && !renameDry(names, newDry))
    {
        discard(names);
        return false;
    }

    takeNewSound(room, gesture, names);
    gesture.setDryClip(std::move(dryClip));
    removeOldFiles(names.roomId, oldSample, oldDry, newDry);
    return true;
}

// The room's file is the only record of a room that is not open here: the gesture is found there
// by its key (no two gestures of a room share one), and is only the one the user chose when its
// name and sound are still as last seen; another window may have moved it and put another gesture
// on the key, whose sound is not to be replaced. The file is written back before anything is
// deleted, so that a crash at any point leaves a room.json whose files are all there.
std::optional<SoundfileProblem> SoundfileImporter::adoptIntoStoredRoom(const SoundfileImportPlan& names,
                                                                       const SoundfileImportTarget& target,
                                                                       RoomModel& stored)
{
    const auto fail = [this, &names](SoundfileProblem problem)
    {
        discard(names);
        return std::optional<SoundfileProblem>(problem);
    };
    const auto text = directory->readTextFile(names.roomId, kRoomFileName);
    const auto refused = text ? stored.loadJson(*text) : std::nullopt;
    // Entries the model can't take would be gone from the file once it is written back.
    if (!refused || refused->gestures > 0 || refused->samples > 0 || refused->curves > 0 || refused->cutTexts > 0)
        return fail(SoundfileProblem::RoomLeft);
    const auto& gestures = stored.getGestures();
    const auto found = std::find_if(gestures.begin(), gestures.end(),
                                    [&target](const auto& gesture) { return gesture->getKey().get() == target.key; });
    if (found == gestures.end() || !target.matches(**found))
    {
        const bool moved = std::any_of(gestures.begin(), gestures.end(),
                                       [&target](const auto& gesture) { return target.isMovedTo(*gesture); });
        return fail(found != gestures.end() || moved ? SoundfileProblem::GestureChanged : SoundfileProblem::RoomLeft);
    }
    Gesture& gesture = **found;
    const std::string oldSample = gesture.getSoundfile().get();
    const std::string oldDry = oldSample.empty() ? std::string() : makeDryFileNameOf(*fileNames, gesture);
    const std::string newDry = dryNameOnceTaken(*fileNames, gesture, names.newSample);
    if (newDry != names.newDry && !renameDry(names, newDry))
        return fail(whyNotWritten(names));
    // Whoever had the room open in between may have cleaned up files no room.json named yet.
    if (!directory->canReadFile(directory->getSamplePath(names.roomId, names.newSample)) ||
        !directory->canReadFile(directory->getDryPath(names.roomId, newDry)))
    {
        directory->deleteDry(names.roomId, newDry);
        return fail(SoundfileProblem::RoomLeft);
    }

    takeNewSound(stored, gesture, names);
    const bool sampleUnused = !oldSample.empty() && stored.countGesturesUsingSample(oldSample) == 0;
    if (sampleUnused)
        stored.getSamplePool().removeSample(oldSample);
    if (!directory->writeTextFile(names.roomId, kRoomFileName, stored.toJson()))
    {
        directory->deleteDry(names.roomId, newDry);
        return fail(whyNotWritten(names));
    }
    if (sampleUnused)
        directory->deleteSample(names.roomId, oldSample);
    if (!oldDry.empty() && oldDry != newDry)
        directory->deleteDry(names.roomId, oldDry);
    return std::nullopt;
}

void SoundfileImporter::discard(const SoundfileImportPlan& names)
{
    directory->deleteDry(names.roomId, names.newDry);
    directory->deleteSample(names.roomId, names.newSample);
}

bool SoundfileImporter::bringSampleIn(const SoundfileImportPlan& names, const ICancellation& cancelled)
{
    const std::string samplePath = directory->getSamplePath(names.roomId, names.newSample);
    if (samplePath.empty())
        return false;
    if (names.sampleRate == kEngineRateHz)
        return directory->importSample(names.roomId, names.sourcePath, names.newSample, cancelled);
    return converter->convert(names.sourcePath, samplePath, cancelled);
}

// The dry file is decoded before the gesture is touched: a file that is not the mono or stereo
// 48 kHz sound the caller announced (a damaged file, or a header that lied about its rate or
// channels) would otherwise leave the gesture pointing at a sound the engine plays wrongly or
// not at all.
WrittenSoundfile SoundfileImporter::writeDry(const SoundfileImportPlan& names, const ICancellation& cancelled)
{
    const std::string samplePath = directory->getSamplePath(names.roomId, names.newSample);
    const std::string dryPath = directory->getDryPath(names.roomId, names.newDry);
    const bool trimmed = !samplePath.empty() && !dryPath.empty() &&
                         trimmer->trim(samplePath, dryPath, 0.0f, 1.0f, 0.0f, 0.0f, cancelled);
    if (!trimmed && !cancelled.isCancelled())
        return {nullptr, whyNotWritten(names)};
    auto clip = trimmed ? decoder->decodeUnlessCancelled(dryPath, cancelled) : std::nullopt;
    if (cancelled.isCancelled())
    {
        directory->deleteDry(names.roomId, names.newDry);
        return {nullptr, SoundfileProblem::NotWritten};
    }
    const bool matches = clip && clip->getSampleRate() == static_cast<double>(kEngineRateHz) &&
                         clip->getNumChannels() == static_cast<std::size_t>(names.numChannels);
    if (!matches)
    {
        directory->deleteDry(names.roomId, names.newDry);
        return {nullptr, SoundfileProblem::Unsupported};
    }
    return {makeSharedClip(std::move(clip)), SoundfileProblem::NotWritten};
}

// A dry file's name hashes the gesture's key (and the trim values it will hold): one written
// while the key changed goes under the name the gesture now asks for. Copied, then the first
// deleted, so that a failure leaves the first in place.
bool SoundfileImporter::renameDry(const SoundfileImportPlan& names, const std::string& dryName)
{
    const std::string written = directory->getDryPath(names.roomId, names.newDry);
    if (written.empty() || !directory->importDry(names.roomId, written, dryName))
        return false;
    directory->deleteDry(names.roomId, names.newDry);
    return true;
}

void SoundfileImporter::removeOldFiles(const std::string& roomId, const std::string& oldSample,
                                       const std::string& oldDry, const std::string& newDry)
{
    const bool sampleUnused = !oldSample.empty() && room.countGesturesUsingSample(oldSample) == 0;
    const bool dryReplaced = !oldDry.empty() && oldDry != newDry;
    if (sampleUnused)
        room.getSamplePool().removeSample(oldSample);
    if (!sampleUnused && !dryReplaced)
        return;
    // Until room.json names the new sound, the saved room still needs the old files: a crash in
    // between must find them. Left behind when the write fails, they go when the room next opens.
    if (!directory->writeTextFile(roomId, kRoomFileName, room.toJson()))
        return;
    if (sampleUnused)
        directory->deleteSample(roomId, oldSample);
    if (dryReplaced)
        directory->deleteDry(roomId, oldDry);
}

} // namespace qv::orvela::core
