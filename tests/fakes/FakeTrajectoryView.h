#pragma once

#include "core/views/ITrajectoryView.h"
#include "tests/fakes/ListenerSet.h"

#include <vector>

namespace qv::orvela::testing
{

/** The top or elevation view: records setNodes (silent, like the real view) and lets the test
    finish an edit that leaves the view holding given nodes. */
class FakeTrajectoryView : public core::ITrajectoryView
{
public:
    std::vector<core::TrajectoryNode> getNodes() const override { return nodes; }

    void setNodes(const std::vector<core::TrajectoryNode>& newNodes) override
    {
        nodes = newNodes;
        ++setNodesCount;
    }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** The user edits the path into these nodes and lets go (an empty list: path cleared). */
    void edit(const std::vector<core::TrajectoryNode>& edited)
    {
        nodes = edited;
        listeners.notify([](Listener& l) { l.trajectoryEdited(); });
    }

    int getSetNodesCount() const { return setNodesCount; }
    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    std::vector<core::TrajectoryNode> nodes;
    int setNodesCount = 0;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
