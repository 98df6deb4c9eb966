/*
 * Polls the player on each clock tick and maps its position through the current motion curve, so
 * an edited curve takes effect at the next tick without listening to it.
 */
#include "logic/gesture_editor/PlayheadPresenter.h"

#include "core/trajectory/CurveEvaluation.h"

namespace qv::orvela::core
{

PlayheadPresenter::PlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock,
                                     ISamplePlayer& player, IValue<std::vector<MotionNode>>& motion)
    : playhead(std::move(playhead)),
      clock(std::move(clock)),
      player(player),
      motion(motion)
{
    this->clock->addListener(this);
    onClockTick();
}

PlayheadPresenter::~PlayheadPresenter()
{
    clock->removeListener(this);
}

void PlayheadPresenter::onClockTick()
{
    const float position = player.getPlayhead();
    // Position first, so the marker never flashes up at a stale place.
    playhead->setPosition(evaluateMotion(motion.get(), position));
    // Tests the player's position, not the mapped one: paused at 0.4, the marker stays even if the
    // curve maps that to 0.
    playhead->setVisible(player.isPlaying() || position > 0.0f);
}

} // namespace qv::orvela::core
