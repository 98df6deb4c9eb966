#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/INotice.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Tells the user, once, that the room just opened held entries that could not be read, and
    where the copy of its file as it was is kept; the next save of the room leaves them out. */
class UnreadRoomFileNoticePresenter : public IPresenter, public IValue<std::optional<std::string>>::Listener
{
public:
    /** Registers on unreadFileCopy (which must outlive this) and tells of a copy already kept. */
    UnreadRoomFileNoticePresenter(IValue<std::optional<std::string>>& unreadFileCopy, std::unique_ptr<INotice> notice);
    /** Unregisters from the value. */
    ~UnreadRoomFileNoticePresenter() override;

    UnreadRoomFileNoticePresenter(const UnreadRoomFileNoticePresenter&) = delete;
    UnreadRoomFileNoticePresenter& operator=(const UnreadRoomFileNoticePresenter&) = delete;

    /** Shows the notice for a kept copy and clears the value, so that it is shown once. */
    void valueChanged(std::optional<std::string> copyName) override;

private:
    IValue<std::optional<std::string>>& unreadFileCopy;
    std::unique_ptr<INotice> notice;
};

} // namespace qv::orvela::core
