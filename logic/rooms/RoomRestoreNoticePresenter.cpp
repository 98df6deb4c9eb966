#include "logic/rooms/RoomRestoreNoticePresenter.h"

#include "core/units/ProgramConstants.h"

#include <utility>

namespace qv::orvela::core
{

RoomRestoreNoticePresenter::RoomRestoreNoticePresenter(std::unique_ptr<INotice> roomNotice,
                                                       IValue<std::string>& restoreProblem)
    : notice(std::move(roomNotice)),
      problem(restoreProblem)
{
    problem.addListener(this);
    show();
}

RoomRestoreNoticePresenter::~RoomRestoreNoticePresenter()
{
    problem.removeListener(this);
}

void RoomRestoreNoticePresenter::valueChanged(std::string)
{
    show();
}

void RoomRestoreNoticePresenter::show()
{
    const std::string reason = problem.get();
    if (reason.empty())
        return;
    // Emptied first: the notice is shown once, and setting the value from its own listener call
    // does not notify again.
    problem.set({});
    notice->notify(kRoomCannotOpenTitle, reason, kOkText);
}

} // namespace qv::orvela::core
