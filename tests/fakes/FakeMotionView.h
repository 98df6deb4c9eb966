#pragma once

#include "core/views/IMotionView.h"
#include "tests/fakes/ListenerSet.h"

#include <vector>

namespace qv::orvela::testing
{

/** The motion curve editor: records setNodes (silent, like the real view) and lets the test
    finish an edit that leaves the view holding given nodes. */
class FakeMotionView : public core::IMotionView
{
public:
    std::vector<core::MotionNode> getNodes() const override { return nodes; }

    void setNodes(const std::vector<core::MotionNode>& newNodes) override
    {
        nodes = newNodes;
        ++setNodesCount;
    }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** The user edits the curve into these nodes and lets go. */
    void edit(const std::vector<core::MotionNode>& edited)
    {
        nodes = edited;
        listeners.notify([](Listener& l) { l.motionEdited(); });
    }

    int getSetNodesCount() const { return setNodesCount; }
    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    std::vector<core::MotionNode> nodes;
    int setNodesCount = 0;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
