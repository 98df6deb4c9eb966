#pragma once

#include "core/factory/IPresenter.h"
#include "core/rooms/IRoomCreator.h"
#include "core/rooms/IRoomNameRegistry.h"
#include "core/values/IValue.h"
#include "core/values/RoomMode.h"
#include "core/views/widgets/IShowable.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Gives an editor a room to work in: when none is open it creates "My First Room" (numbered
    when that name is taken), and when that fails it opens the room editor for a new room. It
    does all of this in its constructor and listens to nothing; built last, so every other
    presenter already follows the room it creates. */
class InitialRoomPresenter : public IPresenter
{
public:
    /** Creates the first room unless roomId already names one. editor, roomMode and roomId must
        outlive the constructor call. */
    InitialRoomPresenter(IShowable& editor, std::unique_ptr<IRoomCreator> creator,
                         std::unique_ptr<IRoomNameRegistry> names, IValue<RoomMode>& roomMode,
                         IValue<std::optional<std::string>>& roomId);

private:
    std::unique_ptr<IRoomCreator> creator;
    std::unique_ptr<IRoomNameRegistry> names;
};

} // namespace qv::orvela::core
