#pragma once

#include "core/rooms/loading/IClipLoader.h"

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace qv::orvela::test
{

/** A clip loader whose requests wait until the test runs them, as a background loader's wait for
    its worker: what the caller does before the clips come in, and what a clip that comes in late
    meets, can be set up in between. */
class ManualClipLoader : public core::IClipLoader
{
public:
    void load(const void* owner, Work work, Completion completion, const core::Gesture*) override
    {
        waiting.push_back({owner, std::move(work), std::move(completion)});
    }

    void cancel(const void* owner) override
    {
        cancelled.push_back(owner);
        std::erase_if(waiting, [owner](const Request& request) { return request.owner == owner; });
    }

    /** Runs the first waiting request's work and completion; false when none waits. */
    bool runNext()
    {
        if (waiting.empty())
            return false;
        Request request = std::move(waiting.front());
        waiting.pop_front();
        request.completion(request.work(core::neverCancelled()));
        return true;
    }

    /** Runs requests until none waits, those that completions queue included. */
    void runAll()
    {
        while (runNext())
        {
        }
    }

    std::size_t size() const { return waiting.size(); }

    /** Every owner cancel() was called for, in order. */
    std::vector<const void*> cancelled;

private:
    struct Request
    {
        const void* owner;
        Work work;
        Completion completion;
    };

    std::deque<Request> waiting;
};

} // namespace qv::orvela::test
