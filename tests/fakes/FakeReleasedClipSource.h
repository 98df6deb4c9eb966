#pragma once

#include "core/rendering/IReleasedClipSource.h"

#include <cstdint>
#include <deque>

namespace qv::orvela::test
{

/** Stands in for the engine's side of clip retirement: the test reports released pointers,
    advances the process counter and sets the busy and pending flags by hand. */
class FakeReleasedClipSource : public core::IReleasedClipSource
{
public:
    bool popReleasedClip(const core::AudioClip*& out) override
    {
        if (released.empty())
            return false;
        out = released.front();
        released.pop_front();
        return true;
    }

    std::uint64_t getProcessCount() override { return processCount; }
    bool isProcessing() override { return processing; }
    bool hasPendingCommands() override { return pendingCommands; }

    /** Reports clip as let go of by the engine. */
    void release(const core::AudioClip* clip) { released.push_back(clip); }

    std::deque<const core::AudioClip*> released;
    std::uint64_t processCount = 0;
    bool processing = false;
    bool pendingCommands = false;
};

} // namespace qv::orvela::test
