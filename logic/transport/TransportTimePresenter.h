#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IClock.h"
#include "core/ports/ISamplePlayer.h"
#include "core/values/IValue.h"
#include "core/views/widgets/ILabel.h"

#include <memory>

namespace qv::orvela::core
{

/** The transport's time readout, "elapsed / duration" in "mm:ss.hh": refreshed on every tick of
    its own clock, so it follows playback, pause and stop, and at once when the duration
    changes. Used by the gesture editor (the dry duration) and the trim dialog (the preview's
    duration). */
class TransportTimePresenter : public IPresenter, public IClock::Listener, public IValue<float>::Listener
{
public:
    /** Registers on clock, then on the duration (seconds), and shows the readout; player and
        duration must outlive this. */
    TransportTimePresenter(std::unique_ptr<ILabel> label, std::unique_ptr<IClock> clock, ISamplePlayer& player,
                           IValue<float>& durationSeconds);
    /** Unregisters from the duration, then from the clock. */
    ~TransportTimePresenter() override;

    TransportTimePresenter(const TransportTimePresenter&) = delete;
    TransportTimePresenter& operator=(const TransportTimePresenter&) = delete;

    /** Shows the readout for the player's position now. */
    void onClockTick() override;
    /** Shows the readout for the new duration. */
    void valueChanged(float newDurationSeconds) override;

private:
    void refresh();

    std::unique_ptr<ILabel> label;
    std::unique_ptr<IClock> clock;
    ISamplePlayer& player;
    IValue<float>& duration;
};

} // namespace qv::orvela::core
