#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IClock.h"
#include "core/ports/ISamplePlayer.h"
#include "core/views/widgets/IEnableable.h"

#include <memory>

namespace qv::orvela::core
{

/** Locks one of the gesture editor's views while the editor's preview player plays, so that the
    path and curves cannot change under the sound being auditioned. Sets the view's state on
    every tick of its own clock. */
class TrajectoryEditEnablePresenter : public IPresenter, public IClock::Listener
{
public:
    /** Registers on clock and sets the view's state; player must outlive this. */
    TrajectoryEditEnablePresenter(std::unique_ptr<IEnableable> view, std::unique_ptr<IClock> clock,
                                  ISamplePlayer& player);
    /** Unregisters from the clock. */
    ~TrajectoryEditEnablePresenter() override;

    TrajectoryEditEnablePresenter(const TrajectoryEditEnablePresenter&) = delete;
    TrajectoryEditEnablePresenter& operator=(const TrajectoryEditEnablePresenter&) = delete;

    /** Enables the view exactly while the player is not playing. */
    void onClockTick() override;

private:
    std::unique_ptr<IEnableable> view;
    std::unique_ptr<IClock> clock;
    ISamplePlayer& player;
};

} // namespace qv::orvela::core
