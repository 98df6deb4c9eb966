#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/MotionNode.h"
#include "core/ports/IClock.h"
#include "core/ports/ISamplePlayer.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IPlayhead.h"

#include <memory>
#include <vector>

namespace qv::orvela::core
{

/** The marker on the drawn path (top view or elevation view) that shows where the sound is: the
    player's position mapped through the motion curve to a fraction of the path. It stays while
    playback is paused and goes once the player has stopped and rewound. */
class PlayheadPresenter : public IPresenter, public IClock::Listener
{
public:
    /** Registers on clock and places the marker; player and motion must outlive this. */
    PlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock, ISamplePlayer& player,
                      IValue<std::vector<MotionNode>>& motion);
    /** Unregisters from the clock. */
    ~PlayheadPresenter() override;

    PlayheadPresenter(const PlayheadPresenter&) = delete;
    PlayheadPresenter& operator=(const PlayheadPresenter&) = delete;

    /** Places the marker for the player's position now. */
    void onClockTick() override;

private:
    std::unique_ptr<IPlayhead> playhead;
    std::unique_ptr<IClock> clock;
    ISamplePlayer& player;
    IValue<std::vector<MotionNode>>& motion;
};

} // namespace qv::orvela::core
