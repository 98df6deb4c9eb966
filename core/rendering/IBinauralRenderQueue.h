#pragma once

#include "core/rendering/RenderJob.h"
#include "core/rendering/RenderQueueEntry.h"

namespace qv::orvela::core
{

class Gesture;

/** Accepts offline render jobs for gestures and runs them one at a time, first in first out.
    Message thread only. */
class IBinauralRenderQueue
{
public:
    virtual ~IBinauralRenderQueue() = default;

    /** Queues job behind the others, after dropping every earlier job of the same gesture
        (their completions are never called). completion receives the outcome on the message
        thread and must not be empty. */
    virtual void enqueue(RenderJob job, RenderCompletion completion) = 0;

    /** Drops the gesture's pending jobs and stops its running one, none of them reaching its
        completion; the gesture's render state returns to none. */
    virtual void cancel(const Gesture* gesture) = 0;
};

} // namespace qv::orvela::core
