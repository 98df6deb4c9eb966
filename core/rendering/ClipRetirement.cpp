#include "core/rendering/ClipRetirement.h"

#include "core/model/AudioClip.h"
#include "core/rendering/EngineWaitClock.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::core
{

// A waiting clock rests no sooner than the retirement can release: on the tick that would start
// a rest with nothing pending, the clips go and the clock is left.
static_assert(ClipRetirement::idleTicksBeforeRelease <= EngineWaitClock::idleTicksBeforeRest);

ClipRetirement::ClipRetirement(std::unique_ptr<IClock> clockToOwn, IReleasedClipSource& releasedClips)
    : clock(std::move(clockToOwn)),
      source(&releasedClips),
      runs(releasedClips)
{
}

ClipRetirement::~ClipRetirement()
{
    if (listening)
        clock->removeListener(this);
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
    if (runs.ranSinceLastLook())
        idleTicks = 0;
    else
        idleTicks = std::min(idleTicks + 1, idleTicksBeforeRelease);
    if (idleTicks == idleTicksBeforeRelease && !commandsPending)
    {
        retained.clear();
        idleTicks = 0;
    }
    followClockWhileHolding();
}

// With nothing held, the idle count starts again from zero; the process count is left as it
// was, so an engine that ran in between shows up as activity on the first tick.
void ClipRetirement::followClockWhileHolding()
{
    const bool holding = !retained.empty() && clock != nullptr;
    if (holding && !listening)
        clock->addListener(this);
    else if (!holding && listening)
    {
        clock->removeListener(this);
        idleTicks = 0;
    }
    listening = holding;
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

} // namespace qv::orvela::core
