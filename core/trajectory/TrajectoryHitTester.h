#pragma once

#include "core/factory/IFactory.h"
#include "core/trajectory/INormalizedViewport.h"
#include "core/trajectory/ITrajectoryEditor.h"
#include "core/trajectory/ITrajectoryHitTester.h"

#include <memory>

namespace qv::orvela::core
{

/** The top view's hit test, measured through the view's viewport so that it always agrees with
    what is drawn. */
class TrajectoryHitTester : public ITrajectoryHitTester
{
public:
    /** Radius in pixels within which a press picks a node. */
    static constexpr float kNodeRadiusPixels = 9.0f;
    /** Radius in pixels within which a press picks a handle of the selected node. */
    static constexpr float kHandleRadiusPixels = 8.0f;

    /** viewport is not owned and must outlive this tester; factory makes the editor that tells
        which handles exist and is not kept. */
    TrajectoryHitTester(INormalizedViewport* viewport, IFactory& factory);

    std::optional<std::size_t> hitNode(const std::vector<TrajectoryNode>& nodes, ViewPoint point) const override;
    std::optional<bool> hitHandle(const std::vector<TrajectoryNode>& nodes, std::size_t index,
                                  ViewPoint point) const override;

private:
    bool isWithin(Vec3 normalised, ViewPoint point, float radiusPixels) const;

    INormalizedViewport* viewport;
    std::unique_ptr<ITrajectoryEditor> editor;
};

} // namespace qv::orvela::core
