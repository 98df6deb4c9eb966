#pragma once

#include "core/editing/ITrimCommitter.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IAudioDecoder.h"
#include "core/ports/IAudioTrimmer.h"
#include "core/rooms/names/IFileNameGenerator.h"
#include "core/rooms/writing/IRoomSaver.h"

#include <memory>

namespace qv::orvela::core
{

class IFactory;

/** The one ITrimCommitter. The new dry file is written in one step beside the old one and read
    back before anything of the gesture changes, so a failed write or an unreadable result never
    costs the gesture its working dry file, and its trim values always name the file that holds
    its dry clip. The old dry file goes only once room.json names the new trim: a crash at any
    point leaves a room.json whose dry file exists (a file left over is removed when the room is
    next opened). */
class TrimCommitter : public ITrimCommitter
{
public:
    /** Takes the services it owns and makes its file-name generator through factory; saver
        writes the gesture's room before the old dry file is deleted. */
    TrimCommitter(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IAudioTrimmer> trimmer,
                  std::unique_ptr<IAudioDecoder> decoder, std::unique_ptr<IRoomSaver> saver, IFactory& factory);

    std::optional<SoundfileProblem> commit(Gesture& gesture, const std::string& roomId, const std::string& samplePath,
                                           const ITrimDraft& trimDraft) override;

private:
    SoundfileProblem whyNotWritten(const std::string& roomId, const std::string& samplePath);

    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<IAudioTrimmer> trimmer;
    std::unique_ptr<IAudioDecoder> decoder;
    std::unique_ptr<IRoomSaver> saver;
    std::unique_ptr<IFileNameGenerator> fileNames;
};

} // namespace qv::orvela::core
