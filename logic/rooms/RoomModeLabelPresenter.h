#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/RoomMode.h"
#include "core/views/widgets/ILabel.h"

#include <memory>

namespace qv::orvela::core
{

/** Titles the room editor after what Save will do: "ROOM SETTINGS" while the open room is
    edited, "NEW ROOM" otherwise. */
class RoomModeLabelPresenter : public IPresenter, public IValue<RoomMode>::Listener
{
public:
    /** Title while the open room is edited. */
    static constexpr const char* roomSettingsTitle = "ROOM SETTINGS";
    /** Title while a new room is made. */
    static constexpr const char* newRoomTitle = "NEW ROOM";

    /** Takes the title label, registers on roomMode (which must outlive this) and shows the
        title once. */
    RoomModeLabelPresenter(std::unique_ptr<ILabel> title, IValue<RoomMode>& roomMode);
    /** Unregisters from the mode. */
    ~RoomModeLabelPresenter() override;

    RoomModeLabelPresenter(const RoomModeLabelPresenter&) = delete;
    RoomModeLabelPresenter& operator=(const RoomModeLabelPresenter&) = delete;

    /** Shows the title of the new mode. */
    void valueChanged(RoomMode mode) override;

private:
    std::unique_ptr<ILabel> title;
    IValue<RoomMode>& roomMode;
};

} // namespace qv::orvela::core
