#include "logic/rooms/RoomRestoreNoticePresenter.h"

#include "core/units/ProgramConstants.h"

#include <utility>

namespace qv::orvela::core
{

RoomRestoreNoticePresenter::RoomRestoreNoticePresenter(std::unique_ptr<INotice> roomNotice,
                                                       IValue<std::string>& restoreProblem,
                                                       IValue<std::optional<std::string>>& openRoomId)
    : notice(std::move(roomNotice)),
      problem(restoreProblem),
      roomId(openRoomId)
{
    problem.addListener(this);
    roomId.addListener(this);
    show();
}

RoomRestoreNoticePresenter::~RoomRestoreNoticePresenter()
{
    roomId.removeListener(this);
    problem.removeListener(this);
}

void RoomRestoreNoticePresenter::valueChanged(std::string)
{
    show();
}

// A failed restore closes the open room or leaves it as it was; only a room that opens afterwards
// makes the notice untrue. The notice leaves alone whatever else the overlay shows by then.
void RoomRestoreNoticePresenter::valueChanged(std::optional<std::string> openRoom)
{
    if (!openRoom || !shown)
        return;
    shown = false;
    notice->withdraw();
}

void RoomRestoreNoticePresenter::show()
{
    const std::string reason = problem.get();
    if (reason.empty())
        return;
    // Emptied first: the notice is shown once, and setting the value from its own listener call
    // does not notify again.
    problem.set({});
    shown = true;
    notice->notify(kRoomCannotOpenTitle, reason, kOkText);
}

} // namespace qv::orvela::core
