#include "logic/gesture_list/GestureSoundfileDropPresenter.h"

#include "core/model/RoomModel.h"
#include "core/rooms/writing/FoldersInTheWay.h"
#include "core/units/ProgramConstants.h"

#include <cstddef>
#include <utility>

namespace qv::orvela::core
{

namespace
{

const std::string kUnsupportedTitle = "UNSUPPORTED SOUNDFILE";
const std::string kCouldNotLoadText = " could not be loaded.\n";
const std::string kSupportedFilesText = "Use a mono or stereo .wav or .aiff file at 44.1, 48 or 96 kHz.";
const std::string kNotOpenedText = " could not be opened for reading.\n";
const std::string kCheckFileText = "Check that the file is still there and that you may read it, then load it again.";
const std::string kNotAddedText = " could not be added: the room could not be written to.\n";
const std::string kMakeWritableText = "Make the room's folders writable, then load the sound again.";
const std::string kNotLoadedTitle = "SOUNDFILE NOT LOADED";
const std::string kNotWrittenText = " could not be written to the room's folder.\n";
const std::string kCheckSpaceText = "Check that the disk has free space, then load the sound again.";
const std::string kRoomLeftText =
    " was not added: its room was left before the import ended, and its gesture or the room's file has gone "
    "since.\n";
const std::string kLoadInRoomText = "Open that room and load the sound again.";

// Paths come from the host's file system, so both separators are taken as such.
std::string lastPathComponent(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

struct NoticeText
{
    const std::string& title;
    const std::string& because;
    const std::string& remedy;
};

// Each cause calls for something else of the user: another file, the file's permissions, the
// room folder's permissions, free space.
NoticeText describe(SoundfileProblem problem)
{
    switch (problem)
    {
    case SoundfileProblem::Unreadable:
        return {kSoundfileUnreadableTitle, kNotOpenedText, kCheckFileText};
    case SoundfileProblem::RoomNotWritable:
        return {kRoomNotWritableTitle, kNotAddedText, kMakeWritableText};
    case SoundfileProblem::NotWritten:
        return {kNotLoadedTitle, kNotWrittenText, kCheckSpaceText};
    case SoundfileProblem::RoomLeft:
    case SoundfileProblem::RoomInUse:
    case SoundfileProblem::GestureChanged:
        return {kNotLoadedTitle, kRoomLeftText, kLoadInRoomText};
    case SoundfileProblem::Unsupported:
        break;
    }
    return {kUnsupportedTitle, kCouldNotLoadText, kSupportedFilesText};
}

} // namespace

GestureSoundfileDropPresenter::GestureSoundfileDropPresenter(IGestureTable& view, IGestureImports& importsToShow,
                                                             std::unique_ptr<INotice> userNotice,
                                                             std::unique_ptr<ISoundfileImportQueue> importQueue,
                                                             std::unique_ptr<IAppDataDirectory> appData,
                                                             RoomModel& model)
    : table(view),
      importsView(importsToShow),
      notice(std::move(userNotice)),
      imports(std::move(importQueue)),
      directory(std::move(appData)),
      room(model)
{
    table.addListener(this);
    imports->addListener(this);
    room.addGesturesListener(this);
    showImports();
}

GestureSoundfileDropPresenter::~GestureSoundfileDropPresenter()
{
    room.removeGesturesListener(this);
    imports->removeListener(this);
    table.removeListener(this);
}

void GestureSoundfileDropPresenter::gestureClicked(int) {}

void GestureSoundfileDropPresenter::gestureRenamed(int, std::string) {}

void GestureSoundfileDropPresenter::gestureKeyChosen(int, int) {}

void GestureSoundfileDropPresenter::gestureColourChosen(int, std::string) {}

void GestureSoundfileDropPresenter::soundfileChosen(int gestureIndex, std::string path, float sampleRate,
                                                    int numChannels)
{
    if (gestureIndex < 0 || static_cast<std::size_t>(gestureIndex) >= room.getGestureCount())
        return;
    Gesture& gesture = room.getGesture(static_cast<std::size_t>(gestureIndex));
    if (const auto refusal = imports->startImport(gesture, path, sampleRate, numChannels))
        tellFailure(path, *refusal, std::nullopt);
}

void GestureSoundfileDropPresenter::importsChanged()
{
    showImports();
}

void GestureSoundfileDropPresenter::importFailed(const std::string& path, SoundfileProblem problem,
                                                 const std::optional<SoundfileImportRoom>& leftRoom)
{
    tellFailure(path, problem, leftRoom);
}

void GestureSoundfileDropPresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&)
{
    showImports();
}

void GestureSoundfileDropPresenter::tellFailure(const std::string& path, SoundfileProblem problem,
                                                const std::optional<SoundfileImportRoom>& leftRoom)
{
    // The import needs the room's folder and each of its own folders; the notice names those
    // that refuse now, so the user mends the right one. For an import whose room was left, they
    // are that room's folders (never the open room's), and a write that failed there may have
    // failed for them too: no other window and no gone gesture is to blame.
    const auto roomId = leftRoom ? std::optional(leftRoom->roomId) : room.getRoomId().get();
    const bool writeFailed =
        problem == SoundfileProblem::RoomNotWritable || (leftRoom && problem == SoundfileProblem::NotWritten);
    const auto needed =
        leftRoom ? std::vector<RoomTreeFolder>{RoomTreeFolder::Room, RoomTreeFolder::Samples, RoomTreeFolder::Dry}
                 : std::vector<RoomTreeFolder>{RoomTreeFolder::Room, RoomTreeFolder::Samples, RoomTreeFolder::Dry,
                                               RoomTreeFolder::Renders};
    const auto inTheWay =
        writeFailed && roomId ? findFoldersInTheWay(*directory, *roomId, needed) : std::vector<RoomTreeFolder>();
    if (!inTheWay.empty())
    {
        const std::string target = leftRoom ? " to the room \"" + leftRoom->name + "\"" : std::string();
        const std::string remedy =
            leftRoom ? ", then open that room and load the sound again." : ", then load the sound again.";
        notice->notify(kRoomNotWritableTitle,
                       lastPathComponent(path) + " could not be added" + target + ": " + nameFolders(inTheWay) +
                           " can't be written to.\n" + makeWritableAdvice(inTheWay) + remedy,
                       kOkText);
        return;
    }
    if (leftRoom && (problem == SoundfileProblem::RoomInUse || problem == SoundfileProblem::GestureChanged))
    {
        tellNotTheirs(path, problem, *leftRoom);
        return;
    }
    const NoticeText text = describe(problem);
    notice->notify(text.title, lastPathComponent(path) + text.because + text.remedy, kOkText);
}

// The sound was not this instance's to give: the room is another window's, or the gesture is no
// longer the one chosen. Nothing is wrong with the file or the disk, so the notice says who has the
// room or what became of the gesture.
void GestureSoundfileDropPresenter::tellNotTheirs(const std::string& path, SoundfileProblem problem,
                                                  const SoundfileImportRoom& where)
{
    const std::string gesture = "\"" + where.gesture + "\"";
    const std::string roomName = "the room \"" + where.name + "\"";
    const std::string message =
        problem == SoundfileProblem::RoomInUse
            ? lastPathComponent(path) + " was not added to " + gesture + ": " + roomName +
                  " is open in another window, and only that window may change it.\n"
                  "Load the sound in that window, or close the room there and load it again here."
            : lastPathComponent(path) + " was not added to " + gesture + " in " + roomName +
                  ": the gesture was changed in another window while the sound was imported (its key, name or "
                  "sound), so no other gesture was given it.\nOpen that room and load the sound into the gesture "
                  "again.";
    notice->notify(kNotLoadedTitle, message, kOkText);
}

// Indices move when gestures come and go, so the whole list is pushed again each time.
void GestureSoundfileDropPresenter::showImports()
{
    std::vector<std::string> files;
    files.reserve(room.getGestureCount());
    for (const auto& gesture : room.getGestures())
        files.push_back(imports->getImportingFile(gesture.get()));
    importsView.setImportingFiles(files);
}

} // namespace qv::orvela::core
