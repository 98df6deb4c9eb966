#pragma once

#include "core/views/IStereoWidthView.h"
#include "tests/fakes/ListenerSet.h"

#include <algorithm>
#include <vector>

namespace qv::orvela::testing
{

/** The stereo-width curve editor: like the real view, setNodes clamps widths to -1..1 and is
    silent; the test finishes an edit that leaves the view holding given nodes. */
class FakeStereoWidthView : public core::IStereoWidthView
{
public:
    std::vector<core::WidthNode> getNodes() const override { return nodes; }

    void setNodes(const std::vector<core::WidthNode>& newNodes) override
    {
        nodes = newNodes;
        for (auto& node : nodes)
            node.width = std::clamp(node.width, -1.0f, 1.0f);
        ++setNodesCount;
    }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** The user edits the curve into these nodes (widths -1..1) and lets go. */
    void edit(const std::vector<core::WidthNode>& edited)
    {
        nodes = edited;
        listeners.notify([](Listener& l) { l.stereoWidthEdited(); });
    }

    int getSetNodesCount() const { return setNodesCount; }
    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    std::vector<core::WidthNode> nodes;
    int setNodesCount = 0;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
