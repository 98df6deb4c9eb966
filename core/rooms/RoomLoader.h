#pragma once

#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IAudioDecoder.h"
#include "core/rooms/IFileNameGenerator.h"
#include "core/rooms/IRoomLoader.h"

#include <memory>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;

/** Opens a stored room: its room.json into the model, its dry clips into the gestures, and a
    purge of renders that no gesture of the room can use any more (only files named in the render
    cache's own form; whatever else lies in the folder stays). The model must outlive the
    loader. */
class RoomLoader : public IRoomLoader
{
public:
    /** A loader whose file name generator comes from the factory. */
    RoomLoader(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IAudioDecoder> decoder, RoomModel& model,
               IFactory& factory);

    /** A loader over the given file name generator. */
    RoomLoader(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IFileNameGenerator> fileNames,
               std::unique_ptr<IAudioDecoder> decoder, RoomModel& model);

    /** A room file that is missing, blank or not a JSON object stops the load before anything
        changes: the open room, its identifier and the room's render cache stay as they were. */
    void loadRoom(const std::string& roomId) override;

private:
    void loadDryClips(const std::string& roomId);
    void purgeStaleRenders(const std::string& roomId);

    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<IFileNameGenerator> fileNames;
    std::unique_ptr<IAudioDecoder> decoder;
    RoomModel* model;
};

} // namespace qv::orvela::core
