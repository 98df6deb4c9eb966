/*
 * Polls the player on each clock tick and moves the line to the position it reports.
 */
#include "logic/gesture_editor/MotionPlayheadPresenter.h"

namespace qv::orvela::core
{

MotionPlayheadPresenter::MotionPlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock,
                                                 ISamplePlayer& player)
    : playhead(std::move(playhead)),
      clock(std::move(clock)),
      player(player)
{
    this->clock->addListener(this);
    // Runs one tick by hand, so the line is placed before the clock first fires.
    onClockTick();
}

MotionPlayheadPresenter::~MotionPlayheadPresenter()
{
    clock->removeListener(this);
}

void MotionPlayheadPresenter::onClockTick()
{
    const float position = player.getPlayhead();
    playhead->setPosition(position);
    // Paused at 0.4 the line stays; at 0 it shows only while playing.
    playhead->setVisible(player.isPlaying() || position > 0.0f);
}

} // namespace qv::orvela::core
