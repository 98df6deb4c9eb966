#pragma once

#include "core/trajectory/ITrajectoryEditor.h"

namespace qv::orvela::core
{

/** The path edits behind the top view, also used on its own to build paths in code (the sample
    gestures). Holds no data. */
class TrajectoryEditor : public ITrajectoryEditor
{
public:
    void appendNode(std::vector<TrajectoryNode>& nodes, Vec3 position) const override;
    void removeNode(std::vector<TrajectoryNode>& nodes, std::size_t index) const override;
    void moveNode(std::vector<TrajectoryNode>& nodes, std::size_t index, Vec3 position) const override;
    void setHandle(std::vector<TrajectoryNode>& nodes, std::size_t index, bool isOut, Vec3 point) const override;
    void resetHandle(std::vector<TrajectoryNode>& nodes, std::size_t index, bool isOut) const override;
    bool hasHandle(const std::vector<TrajectoryNode>& nodes, std::size_t index, bool isOut) const override;
    Vec3 getDefaultHandle(const std::vector<TrajectoryNode>& nodes, std::size_t index, bool isOut) const override;

private:
    void resetIfNotCustomised(std::vector<TrajectoryNode>& nodes, std::size_t index, bool isOut) const;
};

} // namespace qv::orvela::core
