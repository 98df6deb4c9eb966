#pragma once

#include "core/ports/IAppDataDirectory.h"
#include "core/rooms/presets/IRoomPresetCatalog.h"
#include "core/rooms/writing/IRoomCreator.h"

#include <memory>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;

/** Makes a new room: a fresh identifier, the "Studio" size and acoustics, an empty model and
    its room.json in a new folder. The model must outlive the creator. */
class RoomCreator : public IRoomCreator
{
public:
    /** The preset used for every new room: "Studio", 6 by 3 by 5 metres with acoustic foam. */
    static constexpr int newRoomPreset = 4;

    /** A creator whose preset catalog comes from the factory. */
    RoomCreator(std::unique_ptr<IAppDataDirectory> directory, RoomModel& model, IFactory& factory);

    /** A creator over the given preset catalog. */
    RoomCreator(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IRoomPresetCatalog> presets,
                RoomModel& model);

    /** The identifier is set only once the room's file exists. A failed folder leaves the name
        and preset values set and the identifier unchanged; a failed write leaves the new, empty
        folder (never listed), the model emptied and the identifier unchanged. */
    bool createRoom(const std::string& name) override;

private:
    void applyNewRoomPreset();

    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<IRoomPresetCatalog> presets;
    RoomModel* model;
};

} // namespace qv::orvela::core
