#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/ILabel.h"
#include "core/views/widgets/IShowable.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** Shows the panel that stands where the room would be while the session's room can't be opened:
    why, and that the session keeps the room while the user may open or make another from the
    room menu. It goes as soon as a room opens (the reason empties). */
class SessionRoomPanelPresenter : public IPresenter, public IValue<std::string>::Listener
{
public:
    /** Takes the message label, registers on sessionRoomProblem and applies it once; panel and
        sessionRoomProblem must outlive this. */
    SessionRoomPanelPresenter(IShowable& panel, std::unique_ptr<ILabel> message,
                              IValue<std::string>& sessionRoomProblem);
    /** Unregisters from the reason. */
    ~SessionRoomPanelPresenter() override;

    SessionRoomPanelPresenter(const SessionRoomPanelPresenter&) = delete;
    SessionRoomPanelPresenter& operator=(const SessionRoomPanelPresenter&) = delete;

    /** Shows the panel with the reason, or hides it when there is none. */
    void valueChanged(std::string reason) override;

private:
    IShowable& panel;
    std::unique_ptr<ILabel> message;
    IValue<std::string>& sessionRoomProblem;
};

} // namespace qv::orvela::core
