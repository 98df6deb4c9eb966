#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IClock.h"
#include "core/ports/ISamplePlayer.h"
#include "core/views/widgets/IPlayhead.h"

#include <memory>

namespace qv::orvela::core
{

/** The vertical line of the motion and stereo-width views: the player's position as a fraction
    of the playback time, which is those views' horizontal axis. Shown while playing or paused. */
class MotionPlayheadPresenter : public IPresenter, public IClock::Listener
{
public:
    /** Registers on clock and places the line; player must outlive this. */
    MotionPlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock, ISamplePlayer& player);
    /** Unregisters from the clock. */
    ~MotionPlayheadPresenter() override;

    MotionPlayheadPresenter(const MotionPlayheadPresenter&) = delete;
    MotionPlayheadPresenter& operator=(const MotionPlayheadPresenter&) = delete;

    /** Places the line for the player's position now. */
    void onClockTick() override;

private:
    std::unique_ptr<IPlayhead> playhead;
    std::unique_ptr<IClock> clock;
    ISamplePlayer& player;
};

} // namespace qv::orvela::core
