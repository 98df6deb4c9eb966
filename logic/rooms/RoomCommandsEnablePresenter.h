#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IDisabledReason.h"
#include "core/views/widgets/IEnableable.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Offers the room menu's commands that work on the open room ("Edit Room", "Delete Room") only
    while a room is open: with none, editing would make a new room under a blank name, and deleting
    has nothing to delete. While they are greyed out, the room menu's button says why, and the
    status line reads it out. Message thread. */
class RoomCommandsEnablePresenter : public IPresenter, public IValue<std::optional<std::string>>::Listener
{
public:
    /** Takes the commands and the menu button's reason; registers on roomId (which must outlive
        this) and applies the rule once. */
    RoomCommandsEnablePresenter(std::unique_ptr<IEnableable> roomCommands, std::unique_ptr<IDisabledReason> reason,
                                IValue<std::optional<std::string>>& roomId);
    /** Unregisters from roomId. */
    ~RoomCommandsEnablePresenter() override;

    RoomCommandsEnablePresenter(const RoomCommandsEnablePresenter&) = delete;
    RoomCommandsEnablePresenter& operator=(const RoomCommandsEnablePresenter&) = delete;

    /** Applies the rule to the new identifier. */
    void valueChanged(std::optional<std::string> newRoomId) override;

private:
    std::unique_ptr<IEnableable> roomCommands;
    std::unique_ptr<IDisabledReason> reason;
    IValue<std::optional<std::string>>& roomId;
};

} // namespace qv::orvela::core
