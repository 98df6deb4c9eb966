#pragma once

#include "core/model/AudioClip.h"
#include "core/ports/IAudioDecoder.h"
#include "core/ports/ICancellation.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace qv::orvela::core
{

class Gesture;

/** Runs the file work behind a clip (decoding a dry file or a cached render, remaking a dry file,
    writing a render) away from the caller when it can, and hands the clip to a completion on the
    message thread. A sound of half an hour is a file of hundreds of megabytes: read on the message
    thread, it would hold every click and every redraw of the window until it is in. Message
    thread only, apart from the work itself. */
class IClipLoader
{
public:
    /** The file work: runs on whatever thread the loader chooses, touches nothing of the message
        thread's, and asks cancelled between its long steps. Null when it has no clip to give. */
    using Work = std::function<std::shared_ptr<const AudioClip>(const ICancellation& cancelled)>;
    /** What to do with the work's clip (null when it gave none); on the message thread. */
    using Completion = std::function<void(std::shared_ptr<const AudioClip>)>;

    virtual ~IClipLoader() = default;

    /** Queues work for owner behind every earlier request, first in first out; its completion
        follows once the work has returned, unless cancel(owner) came first. A loader that works
        on the calling thread runs both before it returns. waitingGesture, when given, is the
        gesture whose sound is not playable until the clip is in: its card shows it waiting meanwhile,
        as it shows a render that waits. */
    virtual void load(const void* owner, Work work, Completion completion, const Gesture* waitingGesture = nullptr) = 0;

    /** Drops owner's waiting requests and tells its running work to stop: no completion of owner
        is called after this returns. The work of other owners goes on. */
    virtual void cancel(const void* owner) = 0;
};

/** The work of reading one sound file into a clip: decoder is shared with it, as the work may
    outlive its requester. */
inline IClipLoader::Work decodeFile(std::shared_ptr<IAudioDecoder> decoder, std::string path)
{
    return [decoder = std::move(decoder), path = std::move(path)](const ICancellation& cancelled)
    { return makeSharedClip(decoder->decodeUnlessCancelled(path, cancelled)); };
}

/** Runs every request at once on the calling thread: for tools and tests that want a clip in
    place as soon as the call returns, and for a loader given no worker. */
class ImmediateClipLoader : public IClipLoader
{
public:
    void load(const void*, Work work, Completion completion, const Gesture* = nullptr) override
    {
        completion(work(neverCancelled()));
    }
    void cancel(const void*) override {}

    /** One shared instance: it keeps no state. */
    static ImmediateClipLoader& instance()
    {
        static ImmediateClipLoader loader;
        return loader;
    }
};

} // namespace qv::orvela::core
