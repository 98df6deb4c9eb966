#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IClock.h"
#include "core/ports/IKeyedSamplePlayers.h"
#include "core/rendering/IClipLevelMeter.h"
#include "core/views/ITrajectoryVisualizer.h"
#include "core/views/TrajectoryVisual.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace qv::orvela::core
{

class Gesture;
class IFactory;
class RoomModel;

/** Feeds the 3D view with every gesture whose key player is sounding: its path, where its
    source is now and how loud it is there. Polls on its own clock; levels fall back by at most
    1/30 per tick so that the halos do not flicker, and the view is told only when a record
    changed. Built once per editor window; it follows the room's gestures as they come and go. */
class GestureTrajectoryVisualizerPresenter : public IPresenter, public IClock::Listener
{
public:
    /** The largest fall of a shown level from one tick to the next. */
    static constexpr float levelDecayPerTick = 1.0f / 30.0f;

    /** Makes its level meter through factory, registers on clock and pushes the sounding
        gestures once. room and players must outlive this; factory is not kept. */
    GestureTrajectoryVisualizerPresenter(std::unique_ptr<ITrajectoryVisualizer> visualizer,
                                         std::unique_ptr<IClock> clock, RoomModel& room, IKeyedSamplePlayers& players,
                                         IFactory& factory);
    /** Unregisters from the clock. */
    ~GestureTrajectoryVisualizerPresenter() override;

    GestureTrajectoryVisualizerPresenter(const GestureTrajectoryVisualizerPresenter&) = delete;
    GestureTrajectoryVisualizerPresenter& operator=(const GestureTrajectoryVisualizerPresenter&) = delete;

    /** Rebuilds the records of the sounding gestures and pushes them when they changed. */
    void onClockTick() override;

private:
    using ChannelLevels = std::array<float, 2>;

    void refresh();
    ChannelLevels measureShownLevels(const Gesture& gesture, int key, float playhead) const;
    TrajectoryVisual makeRecord(const Gesture& gesture, float playhead, const ChannelLevels& levels) const;
    bool differsFromLastPushed(const std::vector<TrajectoryVisual>& records) const;

    std::unique_ptr<ITrajectoryVisualizer> visualizer;
    std::unique_ptr<IClock> clock;
    RoomModel& room;
    IKeyedSamplePlayers& players;
    std::unique_ptr<IClipLevelMeter> levelMeter;
    std::vector<TrajectoryVisual> lastPushed;
    std::map<std::int32_t, ChannelLevels> shownLevels;
};

} // namespace qv::orvela::core
