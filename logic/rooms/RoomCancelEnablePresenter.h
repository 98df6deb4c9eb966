#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IEnableable.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Enables the room editor's Cancel button only while there is something to go back to: an open
    room, or the panel that tells why the session's room can't be opened (from which the user may
    open a room instead). Without either the user must create a room. */
class RoomCancelEnablePresenter : public IPresenter,
                                  public IValue<std::optional<std::string>>::Listener,
                                  public IValue<std::string>::Listener
{
public:
    /** Takes the button, registers on roomId and sessionRoomProblem (which must outlive this) and
        applies the rule once. */
    RoomCancelEnablePresenter(std::unique_ptr<IEnableable> cancelButton, IValue<std::optional<std::string>>& roomId,
                              IValue<std::string>& sessionRoomProblem);
    /** Unregisters from both values. */
    ~RoomCancelEnablePresenter() override;

    RoomCancelEnablePresenter(const RoomCancelEnablePresenter&) = delete;
    RoomCancelEnablePresenter& operator=(const RoomCancelEnablePresenter&) = delete;

    /** Applies the rule to the new identifier. */
    void valueChanged(std::optional<std::string> newRoomId) override;
    /** Applies the rule to the new reason. */
    void valueChanged(std::string newProblem) override;

private:
    void update();

    std::unique_ptr<IEnableable> cancelButton;
    IValue<std::optional<std::string>>& roomId;
    IValue<std::string>& sessionRoomProblem;
};

} // namespace qv::orvela::core
