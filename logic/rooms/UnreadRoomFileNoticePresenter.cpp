/*
 * Consumes an optional file name as a one-time message. A name, whether present at construction or
 * set later, goes into a notice, and the value is then emptied, so a presenter built afterwards on
 * the same value finds nothing to tell.
 */
#include "logic/rooms/UnreadRoomFileNoticePresenter.h"

#include "core/units/ProgramConstants.h"

#include <utility>

namespace qv::orvela::core
{
namespace
{
const std::string kUnreadEntriesTitle = "ROOM FILE NOT FULLY READ";
} // namespace

UnreadRoomFileNoticePresenter::UnreadRoomFileNoticePresenter(IValue<std::optional<std::string>>& copy,
                                                             std::unique_ptr<INotice> noticeView)
    : unreadFileCopy(copy),
      notice(std::move(noticeView))
{
    unreadFileCopy.addListener(this);
    valueChanged(unreadFileCopy.get());
}

UnreadRoomFileNoticePresenter::~UnreadRoomFileNoticePresenter()
{
    unreadFileCopy.removeListener(this);
}

void UnreadRoomFileNoticePresenter::valueChanged(std::optional<std::string> copyName)
{
    // This also ends the nested call that clearing the value below may cause, since that call
    // carries no name.
    if (!copyName)
        return;
    notice->notify(kUnreadEntriesTitle,
                   "Some gestures, sounds or paths in this room's file could not be read, so the room opened without "
                   "them. The file as it was is kept in the room's folder as " +
                       *copyName + ".",
                   kOkText);
    unreadFileCopy.set(std::nullopt);
}

} // namespace qv::orvela::core
