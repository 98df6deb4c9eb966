/*
 * Builds the readout afresh from the player and the duration value whenever the clock ticks or the
 * duration changes. No time is cached, so both triggers share one refresh.
 */
#include "logic/transport/TransportTimePresenter.h"

#include "logic/transport/TransportTimeText.h"

#include <string>

namespace qv::orvela::core
{

TransportTimePresenter::TransportTimePresenter(std::unique_ptr<ILabel> label, std::unique_ptr<IClock> clock,
                                               ISamplePlayer& player, IValue<float>& durationSeconds)
    : label(std::move(label)),
      clock(std::move(clock)),
      player(player),
      duration(durationSeconds)
{
    this->clock->addListener(this);
    duration.addListener(this);
    refresh();
}

TransportTimePresenter::~TransportTimePresenter()
{
    duration.removeListener(this);
    clock->removeListener(this);
}

void TransportTimePresenter::onClockTick()
{
    refresh();
}

void TransportTimePresenter::valueChanged(float)
{
    refresh();
}

void TransportTimePresenter::refresh()
{
    const float seconds = duration.get();
    // The playhead counts as a fraction of the duration: 0.25 of 8 s gives 2 s, shown as "00:02.00
    // / 00:08.00".
    const float elapsed = player.getPlayhead() * seconds;
    label->setText(formatTransportTime(elapsed) + " / " + formatTransportTime(seconds));
}

} // namespace qv::orvela::core
