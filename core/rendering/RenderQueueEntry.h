#pragma once

#include "core/model/AudioClip.h"
#include "core/rendering/RenderJob.h"

#include <functional>
#include <optional>

namespace qv::orvela::core
{

/** Receives the outcome of a render job on the message thread: the rendered clip, or no value
    when the render gave none (an empty sound or position list, or a failed render). */
using RenderCompletion = std::function<void(std::optional<AudioClip>)>;

/** A queued render job and the callback that receives its outcome. */
struct RenderQueueEntry
{
    /** The job to render. */
    RenderJob job;
    /** Called once with the outcome, unless the job is replaced or cancelled first. */
    RenderCompletion completion;
};

} // namespace qv::orvela::core
