#include "core/rendering/ClipRetirement.h"

#include "core/model/AudioClip.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::core
{

ClipRetirement::ClipRetirement(std::unique_ptr<IClock> clockToOwn, IReleasedClipSource& releasedClips,
                               std::unique_ptr<IClock> watchClockToOwn)
    : clock(std::move(clockToOwn)),
      source(&releasedClips),
      lastProcessCount(releasedClips.getProcessCount()),
      watchClock(std::move(watchClockToOwn))
{
}

ClipRetirement::~ClipRetirement()
{
    if (followed != nullptr)
        followed->removeListener(this);
    retained.clear();
}

void ClipRetirement::retire(std::shared_ptr<const AudioClip> clip)
{
    if (clip == nullptr)
        return;
    retained.push_back(std::move(clip));
    followClockWhileHolding();
}

void ClipRetirement::onClockTick()
{
    dropReleasedClips();
    // A command still waiting in the engine may name a retained clip and would make the engine
    // read it once it runs again, so idleness alone never frees anything. The queue is read
    // before the activity check: a processing call that starts in between (and may take
    // commands out of the ring) then shows up as activity instead of as an empty queue.
    const bool commandsPending = source->hasPendingCommands();
    const bool idle = engineIsIdle();
    if (!idle)
        idleTicks = 0;
    if (resting)
        // The engine ran (its idle count starts again) or what waited in it is gone: watch it
        // closely again. Otherwise nothing can change until it runs.
        resting = idle && commandsPending;
    else if (idle)
    {
        idleTicks = std::min(idleTicks + 1, idleTicksBeforeRelease);
        if (idleTicks == idleTicksBeforeRelease)
        {
            if (commandsPending)
                resting = true;
            else
            {
                retained.clear();
                idleTicks = 0;
            }
        }
    }
    followClockWhileHolding();
}

// With nothing held, the idle count starts again from zero and the rest ends; the process count
// is left as it was, so an engine that ran in between shows up as activity on the first tick.
void ClipRetirement::followClockWhileHolding()
{
    if (retained.empty())
    {
        idleTicks = 0;
        resting = false;
    }
    IClock* const wanted = wantedClock();
    if (wanted == followed)
        return;
    if (followed != nullptr)
        followed->removeListener(this);
    followed = wanted;
    if (followed != nullptr)
        followed->addListener(this);
}

IClock* ClipRetirement::wantedClock() const
{
    if (retained.empty())
        return nullptr;
    // Without a watch clock, a rest goes on looking on the fast one.
    return resting && watchClock != nullptr ? watchClock.get() : clock.get();
}

void ClipRetirement::dropReleasedClips()
{
    const AudioClip* released = nullptr;
    while (source->popReleasedClip(released))
        forget(released);
}

// One report releases one reference: a clip retired twice needs two reports.
void ClipRetirement::forget(const AudioClip* released)
{
    const auto entry =
        std::find_if(retained.begin(), retained.end(), [released](const auto& clip) { return clip.get() == released; });
    if (entry != retained.end())
        retained.erase(entry);
}

// True when the engine has not run since the last look and is not running now. A changed count
// or a running engine is remembered as activity.
bool ClipRetirement::engineIsIdle()
{
    const auto count = source->getProcessCount();
    if (count != lastProcessCount || source->isProcessing())
    {
        lastProcessCount = count;
        return false;
    }
    return true;
}

} // namespace qv::orvela::core
