#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/INotice.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** Tells the user when the room a host's saved state named could not be opened: the processor
    puts the reason in a value, and the editor shows it in a notice, at once when the editor opens
    after the restore, or as soon as it happens while the editor is open. Each reason is shown
    once: the value is emptied when the notice goes up. */
class RoomRestoreNoticePresenter : public IPresenter, public IValue<std::string>::Listener
{
public:
    /** Takes the notice and registers on problem (the processor's value), which must outlive this. */
    RoomRestoreNoticePresenter(std::unique_ptr<INotice> notice, IValue<std::string>& problem);
    /** Unregisters from the value. */
    ~RoomRestoreNoticePresenter() override;

    RoomRestoreNoticePresenter(const RoomRestoreNoticePresenter&) = delete;
    RoomRestoreNoticePresenter& operator=(const RoomRestoreNoticePresenter&) = delete;

    /** Shows the reason that arrived. */
    void valueChanged(std::string reason) override;

private:
    void show();

    std::unique_ptr<INotice> notice;
    IValue<std::string>& problem;
};

} // namespace qv::orvela::core
