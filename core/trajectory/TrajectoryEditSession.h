#pragma once

#include "core/factory/IFactory.h"
#include "core/trajectory/INormalizedViewport.h"
#include "core/trajectory/ITrajectoryEditSession.h"
#include "core/trajectory/ITrajectoryEditor.h"
#include "core/trajectory/ITrajectoryHitTester.h"

#include <memory>

namespace qv::orvela::core
{

/** The top view's edit state machine: idle (optionally with a selected node), moving the
    selected node, dragging its out handle or its in handle, and disabled while the gesture
    plays. */
class TrajectoryEditSession : public ITrajectoryEditSession
{
public:
    /** viewport is not owned and must outlive the session; factory makes the editor and a hit
        tester on the same viewport and is not kept. */
    TrajectoryEditSession(INormalizedViewport* viewport, IFactory& factory);

    TrajectoryEditResult mouseDown(std::vector<TrajectoryNode>& nodes, ViewPoint point, bool alternate) override;
    TrajectoryEditResult mouseDrag(std::vector<TrajectoryNode>& nodes, ViewPoint point) override;
    TrajectoryEditResult mouseUp() override;
    TrajectoryEditResult setEnabled(bool enabled) override;
    TrajectoryEditResult clearNodes(std::vector<TrajectoryNode>& nodes) override;
    TrajectoryEditResult nodesReplaced(const std::vector<TrajectoryNode>& nodes) override;
    std::optional<std::size_t> getSelectedNode() const override;
    bool isDragging() const override;
    bool selectedNodeHasHandle(const std::vector<TrajectoryNode>& nodes, bool isOut) const override;

private:
    static constexpr int kDragNone = 0;
    static constexpr int kDragNode = 1;
    static constexpr int kDragHandleOut = 2;
    static constexpr int kDragHandleIn = 3;

    std::optional<TrajectoryEditResult> pressOnSelectedHandle(std::vector<TrajectoryNode>& nodes, ViewPoint point,
                                                              bool alternate);
    std::optional<TrajectoryEditResult> pressOnNode(std::vector<TrajectoryNode>& nodes, ViewPoint point,
                                                    bool alternate);
    TrajectoryEditResult pressOnEmptySpace(std::vector<TrajectoryNode>& nodes, ViewPoint point, bool alternate);
    void dropSelection();

    INormalizedViewport* viewport;
    std::unique_ptr<ITrajectoryEditor> editor;
    std::unique_ptr<ITrajectoryHitTester> hitTester;
    std::optional<std::size_t> selectedNode;
    int dragMode = kDragNone;
    bool changed = false;
    bool enabled = true;
};

} // namespace qv::orvela::core
