#pragma once

#include "core/model/MotionNode.h"

#include <vector>

namespace qv::orvela::core
{

/** The motion curve editor. setNodes never notifies. Message thread only. */
class IMotionView
{
public:
    /** Hears finished edits; it reads the result with getNodes. Not owned by the view. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The user finished an edit. */
        virtual void motionEdited() = 0;
    };

    virtual ~IMotionView() = default;

    /** The nodes the view shows. */
    virtual std::vector<MotionNode> getNodes() const = 0;
    /** Shows this curve. */
    virtual void setNodes(const std::vector<MotionNode>& nodes) = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
