#pragma once

#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/rendering/IBinauralRenderQueue.h"
#include "core/rendering/RenderJob.h"
#include "core/rendering/RenderQueueEntry.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::orvela::testing
{

/** A render queue that renders nothing by itself: it keeps the jobs with the real queue's rules
    (a new job of a gesture replaces its earlier one, cancel drops it, neither reaches a
    completion) and the test finishes a job when it wants, with the outcome it wants. */
class FakeBinauralRenderQueue : public core::IBinauralRenderQueue
{
public:
    void enqueue(core::RenderJob job, core::RenderCompletion completion) override
    {
        ++enqueueCount;
        drop(job.owner);
        jobs.push_back({std::move(job), std::move(completion)});
    }

    void cancel(const core::Gesture* gesture) override
    {
        cancelled.push_back(gesture);
        drop(gesture);
    }

    /** The waiting job of gesture, or null. */
    const core::RenderJob* jobOf(const core::Gesture* gesture) const
    {
        const auto found = find(gesture);
        return found == jobs.end() ? nullptr : &found->job;
    }

    /** Number of jobs waiting. */
    std::size_t size() const { return jobs.size(); }

    /** Completes the waiting job of gesture with outcome; false when it has none. */
    bool finish(const core::Gesture* gesture, std::optional<core::AudioClip> outcome)
    {
        auto found = find(gesture);
        if (found == jobs.end())
            return false;
        auto entry = std::move(*found);
        jobs.erase(found);
        entry.completion(std::move(outcome));
        return true;
    }

    /** Every enqueue, replacements included. */
    int enqueueCount = 0;
    /** Every cancel, in order. */
    std::vector<const core::Gesture*> cancelled;

private:
    static auto ownedBy(const core::Gesture* gesture)
    {
        return [gesture](const core::RenderQueueEntry& entry) { return entry.job.owner == gesture; };
    }

    std::vector<core::RenderQueueEntry>::iterator find(const core::Gesture* gesture)
    {
        return std::find_if(jobs.begin(), jobs.end(), ownedBy(gesture));
    }

    std::vector<core::RenderQueueEntry>::const_iterator find(const core::Gesture* gesture) const
    {
        return std::find_if(jobs.begin(), jobs.end(), ownedBy(gesture));
    }

    void drop(const core::Gesture* gesture)
    {
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(), ownedBy(gesture)), jobs.end());
    }

    std::vector<core::RenderQueueEntry> jobs;
};

} // namespace qv::orvela::testing
