#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/MotionNode.h"
#include "core/model/TrajectoryNode.h"
#include "core/model/WidthNode.h"
#include "core/values/IValue.h"
#include "core/views/ITrajectoryView.h"

#include <memory>
#include <vector>

namespace qv::orvela::core
{

/** Keeps one view of a gesture's path (the top view or the elevation view) and the gesture's
    trajectory in step. A finished edit is stored; an edit that leaves no node restores the
    default path together with the default motion and stereo width, since both curves describe
    travel along a path that no longer exists. A stored path is shown only when it differs from
    what the view holds, so the view's own edit is not pushed back at it. */
class GestureTrajectoryPresenter : public IPresenter,
                                   public ITrajectoryView::Listener,
                                   public IValue<std::vector<TrajectoryNode>>::Listener
{
public:
    /** Registers on the view and the trajectory, then shows the trajectory. The three values
        must outlive this. */
    GestureTrajectoryPresenter(std::unique_ptr<ITrajectoryView> view, IValue<std::vector<TrajectoryNode>>& trajectory,
                               IValue<std::vector<MotionNode>>& motion, IValue<std::vector<WidthNode>>& stereoWidth);
    /** Unregisters from the trajectory, then from the view. */
    ~GestureTrajectoryPresenter() override;

    GestureTrajectoryPresenter(const GestureTrajectoryPresenter&) = delete;
    GestureTrajectoryPresenter& operator=(const GestureTrajectoryPresenter&) = delete;

    /** Stores the view's nodes, or the defaults when the view holds none. */
    void trajectoryEdited() override;
    /** Shows the stored nodes when the view holds others. */
    void valueChanged(std::vector<TrajectoryNode> nodes) override;

private:
    std::unique_ptr<ITrajectoryView> view;
    IValue<std::vector<TrajectoryNode>>& trajectory;
    IValue<std::vector<MotionNode>>& motion;
    IValue<std::vector<WidthNode>>& stereoWidth;
};

} // namespace qv::orvela::core
