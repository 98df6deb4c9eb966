#include "logic/rooms/RoomEditorValues.h"

#include "core/model/RoomModel.h"

namespace qv::orvela::core
{

std::array<IValue<float>*, kRoomEditorValueCount> getRoomEditorValues(RoomModel& room)
{
    return {&room.getWidth(),     &room.getHeight(),     &room.getDepth(), &room.getAbsorption(),
            &room.getHfDamping(), &room.getScattering(), &room.getRt60()};
}

} // namespace qv::orvela::core
