#pragma once

#include "core/model/TrajectoryNode.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace qv::orvela
{
/** A gesture's path seen from above, as a small preview on its gesture-list card: the room
    footprint squeezed into the largest centred square, the path as one line, nothing else.
    The room's real proportions play no part. It cannot be edited; the trajectory top view is the
    editor. Message thread only. */
class TrajectoryThumbnailComponent : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** No nodes and no tooltip. */
    TrajectoryThumbnailComponent() = default;

    /** Takes a copy of the nodes and redraws, but only when they differ from the ones shown: the
        list refreshes its cards on every change of any gesture, and a card's path changes
        rarely. */
    void setNodes(const std::vector<core::TrajectoryNode>& newNodes);

    /** Background, border and, with two nodes or more, the path. */
    void paint(juce::Graphics& g) override;

private:
    std::vector<core::TrajectoryNode> nodes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrajectoryThumbnailComponent)
};
} // namespace qv::orvela
