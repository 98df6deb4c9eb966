#include "core/editing/TrimCommitter.h"

#include "core/editing/ITrimDraft.h"
#include "core/editing/TrimDraft.h"
#include "core/factory/IFactory.h"
#include "core/model/Gesture.h"

#include <array>

namespace qv::orvela::core
{

namespace
{

// What a value holds after set(target): an equal value is not stored, so a -0.0 already held
// stays. The new dry file must be named after what the gesture will really hold.
float storedAfterSet(const IValue<float>& value, float target)
{
    const float current = value.get();
    return current == target ? current : target;
}

std::array<IValue<float>*, 4> trimValues(Gesture& gesture)
{
    GestureTrim& trim = gesture.getTrim();
    return {trim.trimStart.get(), trim.trimEnd.get(), trim.fadeIn.get(), trim.fadeOut.get()};
}

} // namespace

TrimCommitter::TrimCommitter(std::unique_ptr<IAppDataDirectory> directoryToUse,
                             std::unique_ptr<IAudioTrimmer> trimmerToUse, std::unique_ptr<IAudioDecoder> decoderToUse,
                             std::unique_ptr<IRoomSaver> roomSaver, IFactory& factory)
    : directory(std::move(directoryToUse)),
      trimmer(std::move(trimmerToUse)),
      decoder(std::move(decoderToUse)),
      saver(std::move(roomSaver)),
      fileNames(factory.createFileNameGenerator())
{
}

std::optional<SoundfileProblem> TrimCommitter::commit(Gesture& gesture, const std::string& roomId,
                                                      const std::string& samplePath, const ITrimDraft& trimDraft)
{
    const auto values = trimValues(gesture);
    const std::array<float, 4> drafted{
        withPositiveZero(trimDraft.getTrimStart()), withPositiveZero(trimDraft.getTrimEnd()),
        withPositiveZero(trimDraft.getFadeIn()), withPositiveZero(trimDraft.getFadeOut())};
    std::array<float, 4> next{};
    for (std::size_t i = 0; i < next.size(); ++i)
        next[i] = storedAfterSet(*values[i], drafted[i]);

    const std::string& soundfile = gesture.getSoundfile().get();
    const int key = gesture.getKey().get();
    const std::string oldName = fileNames->makeDryFileName(soundfile, key, values[0]->get(), values[1]->get(),
                                                           values[2]->get(), values[3]->get());
    const std::string newName = fileNames->makeDryFileName(soundfile, key, next[0], next[1], next[2], next[3]);
    const std::string target = directory->getDryPath(roomId, newName);
    if (target.empty() || !trimmer->trim(samplePath, target, next[0], next[1], next[2], next[3], neverCancelled()))
        return whyNotWritten(roomId, samplePath);

    auto clip = decoder->decode(target);
    if (!clip)
    {
        if (newName != oldName)
            directory->deleteDry(roomId, newName);
        return SoundfileProblem::NotWritten;
    }
    for (std::size_t i = 0; i < next.size(); ++i)
        values[i]->set(next[i]);
    gesture.setDryClip(makeSharedClip(std::move(clip)));
    // Until room.json holds the new trim, the saved room still needs the old file to sound.
    if (newName != oldName && saver->saveRoom())
        directory->deleteDry(roomId, oldName);
    return std::nullopt;
}

// Asked of the file system once the write has failed. A sound that went missing, or no longer
// reads as one, can't be cut whatever the folder allows, so that is named first.
SoundfileProblem TrimCommitter::whyNotWritten(const std::string& roomId, const std::string& samplePath)
{
    if (!directory->canReadFile(samplePath) || !decoder->readDurationSeconds(samplePath))
        return SoundfileProblem::Unreadable;
    if (!directory->canWriteRoom(roomId))
        return SoundfileProblem::RoomNotWritable;
    return SoundfileProblem::NotWritten;
}

} // namespace qv::orvela::core
