#include "core/rooms/writing/RoomCreator.h"

#include "core/factory/IFactory.h"
#include "core/model/RoomModel.h"
#include "core/rooms/names/RoomFileName.h"
#include "core/rooms/names/RoomNameRecord.h"
#include "core/rooms/names/Uuid.h"

#include <utility>

namespace qv::orvela::core
{

RoomCreator::RoomCreator(std::unique_ptr<IAppDataDirectory> appData, RoomModel& room, IFactory& factory)
    : RoomCreator(std::move(appData), factory.createRoomPresetCatalog(), room)
{
}

RoomCreator::RoomCreator(std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IRoomPresetCatalog> presetCatalog,
                         RoomModel& room)
    : directory(std::move(appData)),
      presets(std::move(presetCatalog)),
      model(&room)
{
}

bool RoomCreator::createRoom(const std::string& name)
{
    const std::string roomId = makeUuid();
    model->getName().set(name);
    applyNewRoomPreset();
    if (!directory->createRoomFolder(roomId))
        return false;
    model->reset();
    if (!directory->writeTextFile(roomId, kRoomFileName, model->toJson()))
    {
        // The model is empty now; left on the previous room's identifier, the next save (the
        // room menu saves before it switches) would write that emptiness over the room's file.
        model->getRoomId().set(std::nullopt);
        return false;
    }
    recordRoomName(*directory, roomId, name);
    // Setting the identifier last: everything that follows the open room (the room lock, the
    // renderers) only ever sees a room whose file exists.
    model->getRoomId().set(roomId);
    return true;
}

void RoomCreator::applyNewRoomPreset()
{
    const auto preset = presets->getPreset(newRoomPreset);
    if (!preset)
        return;
    model->getWidth().set(preset->size.x);
    model->getHeight().set(preset->size.y);
    model->getDepth().set(preset->size.z);
    model->getAbsorption().set(preset->acoustics.absorption);
    model->getHfDamping().set(preset->acoustics.hfDamping);
    model->getScattering().set(preset->acoustics.scattering);
    model->getRt60().set(preset->acoustics.rt60);
}

} // namespace qv::orvela::core
