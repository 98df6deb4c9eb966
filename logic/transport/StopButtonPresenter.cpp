/*
 * Forwards clicks on the button it owns to a player it only borrows, from construction until
 * destruction.
 */
#include "logic/transport/StopButtonPresenter.h"

namespace qv::orvela::core
{

StopButtonPresenter::StopButtonPresenter(std::unique_ptr<IButton> button, ISamplePlayer& player)
    : button(std::move(button)),
      player(player)
{
    this->button->addListener(this);
}

StopButtonPresenter::~StopButtonPresenter()
{
    button->removeListener(this);
}

void StopButtonPresenter::buttonClicked()
{
    player.stop();
}

} // namespace qv::orvela::core
