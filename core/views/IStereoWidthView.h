#pragma once

#include "core/model/WidthNode.h"

#include <vector>

namespace qv::orvela::core
{

/** The stereo-width curve editor, widths in the view's range -1..1. setNodes never notifies.
    Message thread only. */
class IStereoWidthView
{
public:
    /** Hears finished edits; it reads the result with getNodes. Not owned by the view. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The user finished an edit. */
        virtual void stereoWidthEdited() = 0;
    };

    virtual ~IStereoWidthView() = default;

    /** The nodes the view shows, widths in -1..1. */
    virtual std::vector<WidthNode> getNodes() const = 0;
    /** Shows this curve, widths clamped to -1..1. */
    virtual void setNodes(const std::vector<WidthNode>& nodes) = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
