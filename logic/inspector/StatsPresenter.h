#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/MotionNode.h"
#include "core/model/TrajectoryNode.h"
#include "core/trajectory/TrajectoryPath.h"
#include "core/values/IValue.h"
#include "core/views/IStatsDisplay.h"

#include <vector>

namespace qv::orvela::core
{

/** Shows the mounted gesture's path figures (length, climb, speeds, centroid) in the
    inspector's STATS panel, recomputed whenever the path, the motion, the sound's length or the
    room's size changes. Numbers are written with a point as decimal separator whatever the
    user's locale. Message thread. */
class StatsPresenter : public IPresenter,
                       public IValue<std::vector<TrajectoryNode>>::Listener,
                       public IValue<std::vector<MotionNode>>::Listener,
                       public IValue<float>::Listener
{
public:
    /** Registers on the six inputs and shows their figures. path is the gesture's own cache of
        its trajectory, already rebuilt when the trajectory notifies. Every reference must
        outlive the presenter. */
    StatsPresenter(IStatsDisplay& display, const TrajectoryPath& path, IValue<std::vector<TrajectoryNode>>& trajectory,
                   IValue<std::vector<MotionNode>>& motion, IValue<float>& dryDurationSeconds,
                   IValue<float>& roomWidthMetres, IValue<float>& roomHeightMetres, IValue<float>& roomDepthMetres);
    /** Unregisters from the six inputs. */
    ~StatsPresenter() override;

    StatsPresenter(const StatsPresenter&) = delete;
    StatsPresenter& operator=(const StatsPresenter&) = delete;

    void valueChanged(std::vector<TrajectoryNode> nodes) override;
    void valueChanged(std::vector<MotionNode> nodes) override;
    void valueChanged(float newValue) override;

private:
    void showStats();

    IStatsDisplay& display;
    const TrajectoryPath& path;
    IValue<std::vector<TrajectoryNode>>& trajectory;
    IValue<std::vector<MotionNode>>& motion;
    IValue<float>& dryDuration;
    IValue<float>& width;
    IValue<float>& height;
    IValue<float>& depth;
};

} // namespace qv::orvela::core
