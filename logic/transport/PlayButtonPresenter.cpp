/*
 * Sends clicks to the player and brings the player's state back to the button on clock ticks, so
 * changes made elsewhere show up too.
 */
#include "logic/transport/PlayButtonPresenter.h"

namespace qv::orvela::core
{

PlayButtonPresenter::PlayButtonPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IClock> clock,
                                         ISamplePlayer& player)
    : button(std::move(button)),
      clock(std::move(clock)),
      player(player)
{
    this->button->addListener(this);
    this->clock->addListener(this);
    this->button->setToggled(player.isPlaying());
}

PlayButtonPresenter::~PlayButtonPresenter()
{
    clock->removeListener(this);
    button->removeListener(this);
}

void PlayButtonPresenter::buttonClicked()
{
    // The button is not updated here; the next tick shows the result.
    player.togglePlay();
}

void PlayButtonPresenter::onClockTick()
{
    button->setToggled(player.isPlaying());
}

} // namespace qv::orvela::core
