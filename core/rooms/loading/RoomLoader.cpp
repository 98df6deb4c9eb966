#include "core/rooms/loading/RoomLoader.h"

#include "core/factory/IFactory.h"
#include "core/model/RoomModel.h"
#include "core/rooms/names/GestureFileNames.h"
#include "core/rooms/names/RoomFileName.h"
#include "core/rooms/names/RoomNameRecord.h"
#include "core/rooms/names/RoomPathNames.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{

// What the dry clips' work and completions use. A clip comes in after loadRoom has returned,
// maybe after its loader is gone (a menu's loader goes with the editor), so they hold the tools
// themselves; the model and the clip loader outlive every request.
struct RoomLoaderTools
{
    std::shared_ptr<IAppDataDirectory> directory;
    std::shared_ptr<IFileNameGenerator> fileNames;
    std::shared_ptr<IAudioDecoder> decoder;
    std::shared_ptr<IAudioTrimmer> trimmer;
    std::shared_ptr<IClipTrimmer> clipTrimmer;
    RoomModel* model;
    IClipLoader* clips;
};

namespace
{

// Copies of room.json are numbered; past this many the oldest are the user's to sort out.
constexpr int kMaxBackups = 99;

// The same text whatever its line ends: a copy is written with CR LF, while a file edited by hand
// may have bare line feeds.
bool isSameText(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;)
    {
        while (i < a.size() && a[i] == '\r')
            ++i;
        while (j < b.size() && b[j] == '\r')
            ++j;
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (a[i++] != b[j++])
            return false;
    }
}

std::string backupName(int number)
{
    return kRoomBackupPrefix + std::to_string(number) + kRoomBackupExtension;
}

// A kept copy may be put back by the user, so the sounds it names stay. An imported sound's name
// is an identifier with an extension: finding it anywhere in the copy's text is enough.
bool isNamedIn(const std::string& sample, const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        if (text.find(sample) != std::string::npos)
            return true;
    return false;
}

struct TrimValues
{
    float trimStart;
    float trimEnd;
    float fadeIn;
    float fadeOut;
};

// What one gesture's dry clip is made from, as the room file named it when the room was opened.
struct DryClipSource
{
    std::string roomId;
    const Gesture* gesture;
    std::string dryName;
    std::string dryPath;
    TrimValues trim;
};

// A clip that comes in is only taken while its room is still open and its gesture still there,
// without a clip and on the same sound and trim: an edit or an import made meanwhile has set
// the clip it wants, and a room opened since has gestures of its own.
Gesture* stillWaiting(const RoomLoaderTools& tools, const DryClipSource& source)
{
    if (tools.model->getRoomId().get() != source.roomId)
        return nullptr;
    for (const auto& gesture : tools.model->getGestures())
        if (gesture.get() == source.gesture)
            return gesture->getDryClip() == nullptr && makeDryFileNameOf(*tools.fileNames, *gesture) == source.dryName
                       ? gesture.get()
                       : nullptr;
    return nullptr;
}

void takeDryClip(const RoomLoaderTools& tools, const DryClipSource& source, std::shared_ptr<const AudioClip> clip)
{
    if (clip == nullptr)
        return;
    if (Gesture* gesture = stillWaiting(tools, source))
        gesture->setDryClip(std::move(clip));
}

// A dry file is made from the sound and the trim the file names, so one that is missing or
// unreadable (a crash between two steps of an edit, a file removed by hand) is made again rather
// than leaving the gesture silent for good. Where the file cannot be written (its folder is a link
// out of the room, which is never written, or the disk refuses) the gesture still plays, from a
// clip cut in memory; its file is made by the next edit that can write it.
void remakeDryClip(const std::shared_ptr<const RoomLoaderTools>& tools, const DryClipSource& source)
{
    Gesture* gesture = stillWaiting(*tools, source);
    if (gesture == nullptr || (tools->trimmer == nullptr && tools->clipTrimmer == nullptr))
        return;
    const std::string samplePath = tools->directory->getSamplePath(source.roomId, gesture->getSoundfile().get());
    if (samplePath.empty())
        return;
    tools->clips->load(
        tools->model,
        [tools, source, samplePath](const ICancellation& cancelled) -> std::shared_ptr<const AudioClip>
        {
            const TrimValues& trim = source.trim;
            if (tools->trimmer != nullptr && tools->trimmer->trim(samplePath, source.dryPath, trim.trimStart,
                                                                  trim.trimEnd, trim.fadeIn, trim.fadeOut, cancelled))
                if (auto clip = makeSharedClip(tools->decoder->decodeUnlessCancelled(source.dryPath, cancelled)))
                    return clip;
            if (tools->clipTrimmer == nullptr || cancelled.isCancelled())
                return nullptr;
            const auto sound = tools->decoder->decodeUnlessCancelled(samplePath, cancelled);
            if (!sound)
                return nullptr;
            return makeSharedClip(
                tools->clipTrimmer->trim(*sound, trim.trimStart, trim.trimEnd, trim.fadeIn, trim.fadeOut));
        },
        [tools, source](std::shared_ptr<const AudioClip> clip) { takeDryClip(*tools, source, std::move(clip)); },
        source.gesture);
}

} // namespace

RoomLoader::RoomLoader(std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioDecoder> audioDecoder,
                       std::unique_ptr<IAudioTrimmer> dryTrimmer, RoomModel& room, const IValue<bool>& inUse,
                       IFactory& factory, const RoomFilesInWriting& inWriting, IClipLoader* clipLoader)
    : RoomLoader(std::move(appData), factory.createFileNameGenerator(), std::move(audioDecoder), room, inUse,
                 std::move(dryTrimmer), factory.createClipTrimmer(), inWriting, clipLoader)
{
}

RoomLoader::RoomLoader(std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IFileNameGenerator> generator,
                       std::unique_ptr<IAudioDecoder> audioDecoder, RoomModel& room, const IValue<bool>& inUse,
                       std::unique_ptr<IAudioTrimmer> dryTrimmer, std::unique_ptr<IClipTrimmer> cutter,
                       const RoomFilesInWriting& inWriting, IClipLoader* clipLoader)
    : tools(std::make_shared<const RoomLoaderTools>(RoomLoaderTools{
          std::move(appData), std::move(generator), std::move(audioDecoder), std::move(dryTrimmer), std::move(cutter),
          &room, clipLoader != nullptr ? clipLoader : &ImmediateClipLoader::instance()})),
      directory(tools->directory.get()),
      fileNames(tools->fileNames.get()),
      model(&room),
      roomInUse(inUse),
      filesInWriting(inWriting)
{
}

// Only a JSON object can be a room. Anything else (an empty or truncated file, a file another
// program wrote) must not be loaded: the model would keep the previous room's content under the
// new identifier, the clean-up would delete this room's files by the previous room's gestures,
// and the next save would write the previous room into this room's folder.
void RoomLoader::loadRoom(const std::string& roomId)
{
    // A link in place of the room's folder leads to a folder that is not the program's: a room
    // opened there could never be saved, so nothing in it is read, made or cleaned up.
    if (directory->isLinkedRoomFolder(roomId))
        return;
    const auto text = directory->readTextFile(roomId, kRoomFileName);
    if (!text)
        return;
    const auto refused = model->loadJson(*text);
    if (!refused)
        return;
    const bool unreadEntriesKept = keepCopyOfUnreadEntries(roomId, *text, *refused);
    // The room's name is kept beside its file while the file can be read, so that it stays taken
    // (and the room listed under it) should the file later be damaged or replaced.
    recordRoomName(*directory, roomId, model->getName().get());
    model->getRoomId().set(roomId);
    loadDryClips(roomId);
    purgeStaleRenders(roomId);
    // Setting the identifier has claimed the room or found it held elsewhere. The instance that
    // holds it may have just written a sound that its room.json names only at its next save; and
    // entries that could not be read, with no copy kept of them, may name sounds too.
    if (roomInUse.get())
        return;
    // An import of this process may still be writing into the room, which it may have left and
    // opened again meanwhile: its files are named by room.json only once it ends. Read once: an
    // import lists its files before it writes them and takes them off on this thread.
    const std::set<std::string> beingWritten = filesInWriting.namesIn(roomId);
    if (unreadEntriesKept)
        removeOrphans(roomId, beingWritten);
    // What a write cut short by a kill leaves: hidden, and as large as the sound it was writing.
    directory->removeTemporaryFiles(roomId, beingWritten);
}

// The next save writes only what the model holds: an entry it could not take would be gone from
// disk for good. The file as it was stays beside room.json under a numbered name first. False only
// when the file held such entries and no copy of it could be kept.
bool RoomLoader::keepCopyOfUnreadEntries(const std::string& roomId, const std::string& text,
                                         const RoomReadRefusals& refused)
{
    std::optional<std::string> kept;
    // A value brought into its editor's range is still there to edit; an entry left out is not.
    const bool unread = refused.gestures > 0 || refused.samples > 0 || refused.curves > 0 || refused.cutTexts > 0;
    if (unread)
    {
        for (int number = 1; number <= kMaxBackups && !kept; ++number)
        {
            const std::string name = backupName(number);
            const auto existing = directory->readTextFile(roomId, name);
            // A folder under the name is the user's, never written over (a pipe reads as an
            // empty text, and is skipped as another copy).
            if ((existing && !isSameText(*existing, text)) || (!existing && directory->isSpecialFile(roomId, name)))
                continue;
            if (existing || directory->writeTextFile(roomId, name, text))
                kept = name;
            else
                break;
        }
    }
    model->getUnreadFileCopy().set(kept);
    return !unread || kept.has_value();
}

void RoomLoader::loadDryClips(const std::string& roomId)
{
    // Whatever an earlier open of this model still reads is for gestures that are gone.
    tools->clips->cancel(model);
    for (const auto& gesture : model->getGestures())
    {
        if (gesture->getSoundfile().get().empty())
            continue;
        const std::string dryName = makeDryFileNameOf(*fileNames, *gesture);
        const std::string path = directory->getDryPath(roomId, dryName);
        if (path.empty())
            continue;
        const GestureTrim& trim = gesture->getTrim();
        DryClipSource source{
            roomId, gesture.get(), dryName, path,
            TrimValues{trim.trimStart->get(), trim.trimEnd->get(), trim.fadeIn->get(), trim.fadeOut->get()}};
        tools->clips->load(
            model, decodeFile(tools->decoder, path),
            [tools = tools, source](std::shared_ptr<const AudioClip> clip)
            {
                if (clip != nullptr)
                    takeDryClip(*tools, source, std::move(clip));
                else
                    remakeDryClip(tools, source);
            },
            gesture.get());
    }
}

void RoomLoader::purgeStaleRenders(const std::string& roomId)
{
    const std::set<std::string> inUse = collectRenderFileNames(*fileNames, *model);
    // Only names of the render cache's own form are the program's: a user's file that happens to
    // lie in the folder (it may be a link to a folder of the user's) is never touched.
    for (const std::string& render : directory->listRenders(roomId))
        if (isCacheFileName(render) && inUse.count(render) == 0)
            directory->deleteRender(roomId, render);
}

std::vector<std::string> RoomLoader::readKeptCopies(const std::string& roomId)
{
    std::vector<std::string> copies;
    for (int number = 1; number <= kMaxBackups; ++number)
        if (auto text = directory->readTextFile(roomId, backupName(number)))
            copies.push_back(std::move(*text));
    return copies;
}

// Files a crash left between writing them and naming them in room.json, or between dropping
// them from room.json and deleting them: sounds of up to hundreds of megabytes that nothing will
// ever use. Only names of the program's own forms go. A dry file is made again from its sound
// when it is needed, so only sounds are kept for the copies of room.json.
void RoomLoader::removeOrphans(const std::string& roomId, const std::set<std::string>& beingWritten)
{
    std::set<std::string> samplesInUse;
    for (const SampleData& sample : model->getSamplePool().getSamples())
        samplesInUse.insert(sample.uuid);
    for (const auto& gesture : model->getGestures())
        if (!gesture->getSoundfile().get().empty())
            samplesInUse.insert(gesture->getSoundfile().get());
    const std::set<std::string> dryInUse = collectDryFileNames(*fileNames, *model);
    const std::vector<std::string> copies = readKeptCopies(roomId);
    for (const std::string& sample : directory->listSamples(roomId))
        if (isSampleFileName(sample) && samplesInUse.count(sample) == 0 && beingWritten.count(sample) == 0 &&
            !isNamedIn(sample, copies))
            directory->deleteSample(roomId, sample);
    for (const std::string& dry : directory->listDry(roomId))
        if (isCacheFileName(dry) && dryInUse.count(dry) == 0 && beingWritten.count(dry) == 0)
            directory->deleteDry(roomId, dry);
}

} // namespace qv::orvela::core
