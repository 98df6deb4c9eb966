#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IEnableable.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Enables the room editor's Cancel button only while a room is open: without one there is
    nothing to go back to, so the user must create a room. */
class RoomCancelEnablePresenter : public IPresenter, public IValue<std::optional<std::string>>::Listener
{
public:
    /** Takes the button, registers on roomId (which must outlive this) and applies the rule once. */
    RoomCancelEnablePresenter(std::unique_ptr<IEnableable> cancelButton, IValue<std::optional<std::string>>& roomId);
    /** Unregisters from the identifier. */
    ~RoomCancelEnablePresenter() override;

    RoomCancelEnablePresenter(const RoomCancelEnablePresenter&) = delete;
    RoomCancelEnablePresenter& operator=(const RoomCancelEnablePresenter&) = delete;

    /** Enables Cancel when an identifier is set. */
    void valueChanged(std::optional<std::string> newRoomId) override;

private:
    std::unique_ptr<IEnableable> cancelButton;
    IValue<std::optional<std::string>>& roomId;
};

} // namespace qv::orvela::core
