/*
 * Polls the player on each clock tick instead of listening for play and stop, so the view's state
 * can trail the player until the next tick.
 */
#include "logic/gesture_editor/TrajectoryEditEnablePresenter.h"

namespace qv::orvela::core
{

TrajectoryEditEnablePresenter::TrajectoryEditEnablePresenter(std::unique_ptr<IEnableable> view,
                                                             std::unique_ptr<IClock> clock, ISamplePlayer& player)
    : view(std::move(view)),
      clock(std::move(clock)),
      player(player)
{
    this->clock->addListener(this);
    onClockTick();
}

TrajectoryEditEnablePresenter::~TrajectoryEditEnablePresenter()
{
    clock->removeListener(this);
}

void TrajectoryEditEnablePresenter::onClockTick()
{
    // A player paused partway is not playing, so the view is enabled.
    view->setEnabled(!player.isPlaying());
}

} // namespace qv::orvela::core
