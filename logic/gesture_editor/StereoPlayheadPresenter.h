#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IClock.h"
#include "core/ports/ISamplePlayer.h"
#include "core/views/IStereoPlayhead.h"

#include <memory>

namespace qv::orvela::core
{

class Gesture;
class RoomModel;

/** The two channel markers of a stereo gesture in the top view: the path point turned half the
    stereo width to either side about the listener. Shown only for a stereo sound whose width
    curve is not zero throughout, while playing or paused; otherwise the single path marker
    stands for the sound. */
class StereoPlayheadPresenter : public IPresenter, public IClock::Listener
{
public:
    /** Registers on clock and places the markers; player, gesture and room must outlive this. */
    StereoPlayheadPresenter(std::unique_ptr<IStereoPlayhead> playhead, std::unique_ptr<IClock> clock,
                            ISamplePlayer& player, Gesture& gesture, RoomModel& room);
    /** Unregisters from the clock. */
    ~StereoPlayheadPresenter() override;

    StereoPlayheadPresenter(const StereoPlayheadPresenter&) = delete;
    StereoPlayheadPresenter& operator=(const StereoPlayheadPresenter&) = delete;

    /** Places or hides the markers for the player's position now. */
    void onClockTick() override;

private:
    std::unique_ptr<IStereoPlayhead> playhead;
    std::unique_ptr<IClock> clock;
    ISamplePlayer& player;
    Gesture& gesture;
    RoomModel& room;
};

} // namespace qv::orvela::core
