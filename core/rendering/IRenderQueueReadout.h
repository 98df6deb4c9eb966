#pragma once

#include "core/rendering/RenderQueueItem.h"

#include <optional>
#include <vector>

namespace qv::orvela::core
{

/** What the render queue is doing, for display. Message thread only. */
class IRenderQueueReadout
{
public:
    /** Told when the running job or the list of waiting jobs changed. Not owned. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Called on the message thread after the queue changed; it asks for what it shows. */
        virtual void queueChanged() = 0;
    };

    virtual ~IRenderQueueReadout() = default;

    /** The job being rendered, or no value when none runs. */
    virtual std::optional<RenderQueueItem> getRunning() const = 0;

    /** The waiting jobs, the next one to run first. */
    virtual std::vector<RenderQueueItem> getPending() const = 0;

    /** Registers a listener; null and one already registered are ignored. */
    virtual void addListener(Listener* listener) = 0;

    /** Unregisters a listener; one that is not registered is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
