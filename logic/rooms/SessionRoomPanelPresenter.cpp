/*
 * Turns a text value into a panel state: a non-empty reason sets the message and shows the panel,
 * an empty one hides it.
 */
#include "logic/rooms/SessionRoomPanelPresenter.h"

#include "core/units/ProgramConstants.h"

#include <utility>

namespace qv::orvela::core
{

SessionRoomPanelPresenter::SessionRoomPanelPresenter(IShowable& noRoomPanel, std::unique_ptr<ILabel> messageLabel,
                                                     IValue<std::string>& problem)
    : panel(noRoomPanel),
      message(std::move(messageLabel)),
      sessionRoomProblem(problem)
{
    sessionRoomProblem.addListener(this);
    valueChanged(sessionRoomProblem.get());
}

SessionRoomPanelPresenter::~SessionRoomPanelPresenter()
{
    sessionRoomProblem.removeListener(this);
}

void SessionRoomPanelPresenter::valueChanged(std::string reason)
{
    // The text is set before the panel is shown; when hiding, the old message simply stays in the
    // label.
    if (!reason.empty())
        message->setText(reason + "\n\n" + kSessionRoomKeptText);
    panel.setShown(!reason.empty());
}

} // namespace qv::orvela::core
