// The room services: catalogue, loading, saving, creation, names, presets and room.json.
#include "logic/factory/Factory.h"

#include "core/json/JsonConverter.h"
#include "core/rooms/loading/RoomCatalog.h"
#include "core/rooms/loading/RoomLoader.h"
#include "core/rooms/names/FileNameGenerator.h"
#include "core/rooms/names/RoomNameRegistry.h"
#include "core/rooms/presets/RoomPresetCatalog.h"
#include "core/rooms/presets/RoomPresetMaterialCatalog.h"
#include "core/rooms/presets/RoomSizePresetCatalog.h"
#include "core/rooms/presets/WallMaterialCatalog.h"
#include "core/rooms/writing/RoomCreator.h"
#include "core/rooms/writing/RoomSaver.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{

// Builds the room-related objects and hands each one back as a unique_ptr to its interface, so a
// caller owns the result without knowing the concrete class. Collaborators that arrive as
// unique_ptr are moved on into the new object, while a room model, a flag or a clip loader stays
// with the caller. No call stores anything in the factory, so asking twice gives two separate
// objects. The preset catalogue, the loader and the creator also receive a Factory of their own to
// work with.
std::unique_ptr<IFileNameGenerator> Factory::createFileNameGenerator()
{
    return std::make_unique<FileNameGenerator>();
}

std::unique_ptr<IWallMaterialCatalog> Factory::createWallMaterialCatalog()
{
    return std::make_unique<WallMaterialCatalog>();
}

std::unique_ptr<IRoomSizePresetCatalog> Factory::createRoomSizePresetCatalog()
{
    return std::make_unique<RoomSizePresetCatalog>();
}

std::unique_ptr<IRoomPresetMaterialCatalog> Factory::createRoomPresetMaterialCatalog()
{
    return std::make_unique<RoomPresetMaterialCatalog>();
}

std::unique_ptr<IRoomPresetCatalog> Factory::createRoomPresetCatalog()
{
    // This Factory is destroyed when the function returns, so the catalogue can use it during
    // construction but may keep no more than a copy beyond that.
    Factory factory;
    return std::make_unique<RoomPresetCatalog>(factory);
}

std::unique_ptr<IJsonConverter> Factory::createJsonConverter(std::unique_ptr<IJsonSerializer> serializer)
{
    return std::make_unique<JsonConverter>(std::move(serializer));
}

std::unique_ptr<IRoomNameRegistry> Factory::createRoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog)
{
    return std::make_unique<RoomNameRegistry>(std::move(catalog));
}

std::unique_ptr<IRoomCatalog> Factory::createRoomCatalog(std::unique_ptr<IAppDataDirectory> directory,
                                                         std::unique_ptr<IJsonSerializer> serializer)
{
    return std::make_unique<RoomCatalog>(std::move(directory), std::move(serializer));
}

// Takes three collaborators for good and borrows the room and the in-use flag, which must stay
// alive while the loader may use them. The flag is const here, so the loader can read it but not
// set it through this reference. The clip loader is a plain pointer, so null can be passed, and it
// goes on unchecked.
std::unique_ptr<IRoomLoader> Factory::createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                                                       std::unique_ptr<IAudioDecoder> decoder,
                                                       std::unique_ptr<IAudioTrimmer> trimmer, RoomModel& room,
                                                       const IValue<bool>& roomInUse, IClipLoader* clips)
{
    Factory factory;
    // The argument order must match the RoomLoader constructor: the factory and the record of
    // files being written sit between the borrowed flag and the clip loader.
    return std::make_unique<RoomLoader>(std::move(directory), std::move(decoder), std::move(trimmer), room, roomInUse,
                                        factory, RoomFilesInWriting::forThisProcess(), clips);
}

std::unique_ptr<IRoomCreator> Factory::createRoomCreator(std::unique_ptr<IAppDataDirectory> directory, RoomModel& room)
{
    // Local to this call, as in createRoomCreator's siblings that need a Factory, so no reference
    // to it may outlive the return.
    Factory factory;
    return std::make_unique<RoomCreator>(std::move(directory), room, factory);
}

std::unique_ptr<IRoomSaver> Factory::createRoomSaver(std::unique_ptr<IAppDataDirectory> directory, RoomModel& room)
{
    return std::make_unique<RoomSaver>(std::move(directory), room);
}

} // namespace qv::orvela::core
