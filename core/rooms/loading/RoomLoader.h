#pragma once

#include "core/editing/IClipTrimmer.h"
#include "core/model/RoomData.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IAudioDecoder.h"
#include "core/ports/IAudioTrimmer.h"
#include "core/rooms/loading/IClipLoader.h"
#include "core/rooms/loading/IRoomLoader.h"
#include "core/rooms/names/IFileNameGenerator.h"
#include "core/rooms/writing/RoomFilesInWriting.h"
#include "core/values/IValue.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qv::orvela::core
{

class IFactory;
class Gesture;
class RoomModel;
struct RoomLoaderTools;

/** Opens a stored room: its room.json into the model, its dry clips into the gestures (a dry
    file that is missing or unreadable is made again from the gesture's sound and trim, or cut in
    memory where it cannot be written), and a
    clean-up of the files a crash or an edit can leave behind: renders no gesture can use, and,
    in a room this instance holds, imported sounds and dry files that neither room.json nor a
    kept copy of it names (only files named in the program's own forms; whatever else lies in the
    folders stays). Files that an import of this process is writing into the room (and the
    temporaries of their writes) are no leftovers: they stay. When room.json holds entries the
    model cannot take, a copy of the file as it was is kept beside it before anything can save
    over them. The model, the room-in-use flag and the list of files in writing must outlive the
    loader. The dry clips are read through a clip loader: with one that works in the background,
    the room is open, its cards listed and its window answering while its sounds still come in,
    each gesture's clip set as it arrives. */
class RoomLoader : public IRoomLoader
{
public:
    /** A loader whose file name generator and clip trimmer come from the factory; trimmer (may be
        null) remakes missing dry files; roomInUse is set while another instance holds the open
        room; the clean-up leaves the files filesInWriting lists; clips reads the dry clips (null:
        at once, on the calling thread) and must outlive the loader. */
    RoomLoader(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IAudioDecoder> decoder,
               std::unique_ptr<IAudioTrimmer> trimmer, RoomModel& model, const IValue<bool>& roomInUse,
               IFactory& factory, const RoomFilesInWriting& filesInWriting, IClipLoader* clips = nullptr);

    /** A loader over the given file name generator; trimmer (may be null) remakes missing dry
        files, and clipTrimmer (may be null) cuts a dry clip in memory where its file cannot be
        made; roomInUse is set while another instance holds the open room; the clean-up leaves the
        files filesInWriting lists (by default those of this process); clips reads the dry clips
        (null: at once, on the calling thread) and must outlive the loader. */
    RoomLoader(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IFileNameGenerator> fileNames,
               std::unique_ptr<IAudioDecoder> decoder, RoomModel& model, const IValue<bool>& roomInUse,
               std::unique_ptr<IAudioTrimmer> trimmer = nullptr, std::unique_ptr<IClipTrimmer> clipTrimmer = nullptr,
               const RoomFilesInWriting& filesInWriting = RoomFilesInWriting::forThisProcess(),
               IClipLoader* clips = nullptr);

    /** A room file that is missing, blank or not a JSON object, or a room folder that is a link,
        stops the load before anything changes: the open room, its identifier and the room's
        files stay as they were. */
    void loadRoom(const std::string& roomId) override;

private:
    bool keepCopyOfUnreadEntries(const std::string& roomId, const std::string& text, const RoomReadRefusals& refused);
    std::vector<std::string> readKeptCopies(const std::string& roomId);
    void loadDryClips(const std::string& roomId);
    void purgeStaleRenders(const std::string& roomId);
    void removeOrphans(const std::string& roomId, const std::set<std::string>& beingWritten);

    // What the dry clips' work and completions use, shared with them: they may still run when the
    // loader is gone. The two below are its directory and name generator, for the loader's own steps.
    std::shared_ptr<const RoomLoaderTools> tools;
    IAppDataDirectory* directory;
    IFileNameGenerator* fileNames;
    RoomModel* model;
    const IValue<bool>& roomInUse;
    const RoomFilesInWriting& filesInWriting;
};

} // namespace qv::orvela::core
