#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/INotice.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Tells the user when the room a host's saved state named could not be opened: the processor
    puts the reason in a value, and the editor shows it in a notice, at once when the editor opens
    after the restore, or as soon as it happens while the editor is open. Each reason is shown
    once: the value is emptied when the notice goes up. A notice still up when a room opens (a
    later restore that opens the room after all, say) is taken away: its news is no longer true. */
class RoomRestoreNoticePresenter : public IPresenter,
                                   public IValue<std::string>::Listener,
                                   public IValue<std::optional<std::string>>::Listener
{
public:
    /** Takes the notice and registers on problem (the processor's value) and on roomId (the open
        room's identifier); both must outlive this. */
    RoomRestoreNoticePresenter(std::unique_ptr<INotice> notice, IValue<std::string>& problem,
                               IValue<std::optional<std::string>>& roomId);
    /** Unregisters from the values. */
    ~RoomRestoreNoticePresenter() override;

    RoomRestoreNoticePresenter(const RoomRestoreNoticePresenter&) = delete;
    RoomRestoreNoticePresenter& operator=(const RoomRestoreNoticePresenter&) = delete;

    /** Shows the reason that arrived. */
    void valueChanged(std::string reason) override;
    /** Takes a notice it showed away when a room opens. */
    void valueChanged(std::optional<std::string> openRoom) override;

private:
    void show();

    std::unique_ptr<INotice> notice;
    IValue<std::string>& problem;
    IValue<std::optional<std::string>>& roomId;
    bool shown = false;
};

} // namespace qv::orvela::core
