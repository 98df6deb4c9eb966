#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/TrajectoryNode.h"
#include "core/values/IValue.h"
#include "core/views/IMotionReferenceLines.h"

#include <memory>
#include <vector>

namespace qv::orvela::core
{

/** Marks in the motion view where along the path each trajectory node lies, so that a motion
    node can be aimed at a node of the path. Follows the trajectory. */
class MotionReferenceLinesPresenter : public IPresenter, public IValue<std::vector<TrajectoryNode>>::Listener
{
public:
    /** Registers on the trajectory and draws its node positions; the value must outlive this. */
    MotionReferenceLinesPresenter(std::unique_ptr<IMotionReferenceLines> lines,
                                  IValue<std::vector<TrajectoryNode>>& trajectory);
    /** Unregisters from the trajectory. */
    ~MotionReferenceLinesPresenter() override;

    MotionReferenceLinesPresenter(const MotionReferenceLinesPresenter&) = delete;
    MotionReferenceLinesPresenter& operator=(const MotionReferenceLinesPresenter&) = delete;

    /** Draws the node positions of the new path. */
    void valueChanged(std::vector<TrajectoryNode> nodes) override;

private:
    void push(const std::vector<TrajectoryNode>& nodes);

    std::unique_ptr<IMotionReferenceLines> lines;
    IValue<std::vector<TrajectoryNode>>& trajectory;
};

} // namespace qv::orvela::core
