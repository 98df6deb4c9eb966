#pragma once

#include "core/ports/IClock.h"
#include "core/rendering/EngineRunTracker.h"
#include "core/rendering/IClipRetirement.h"
#include "core/rendering/IReleasedClipSource.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qv::orvela::core
{

/** The one IClipRetirement of an instance: retired clips wait here until the engine reports them
    released through its released-clip ring, checked on every tick of the clock it owns. When the
    engine has stopped running (no processing call for a number of ticks) and has no command
    left to carry out, nothing can reach the retired clips any more, and they are all released.
    It follows its clock only while it holds clips, so with nothing retired it costs nothing.

    An engine that stops with commands still waiting (a host that is not processing) can neither
    report nor be declared done until it runs again: the instance gives it an EngineWaitClock,
    which then ticks slowly until the engine runs.
    Lives exactly as long as the engine it watches. Message thread only. */
class ClipRetirement : public IClipRetirement, public IClock::Listener
{
public:
    /** Consecutive idle ticks after which the retained clips are released (about half a second). */
    static constexpr std::uint64_t idleTicksBeforeRelease = 30;

    /** Takes the clock it ticks on and the engine's report of released clips, which must outlive
        this object. */
    ClipRetirement(std::unique_ptr<IClock> clock, IReleasedClipSource& source);
    /** Stops listening, releases every retained clip, then destroys the clock. */
    ~ClipRetirement() override;

    ClipRetirement(const ClipRetirement&) = delete;
    ClipRetirement& operator=(const ClipRetirement&) = delete;

    /** Holds clip and follows the clock until no clip is held any more. */
    void retire(std::shared_ptr<const AudioClip> clip) override;

    /** Drops the clips the engine reported released; counts idle ticks and releases everything
        once the engine has been idle long enough with nothing pending. Stops following the clock
        when nothing is held. */
    void onClockTick() override;

private:
    void dropReleasedClips();
    void forget(const AudioClip* released);
    void followClockWhileHolding();

    std::unique_ptr<IClock> clock;
    IReleasedClipSource* source;
    EngineRunTracker runs;
    std::vector<std::shared_ptr<const AudioClip>> retained;
    std::uint64_t idleTicks = 0;
    bool listening = false;
};

} // namespace qv::orvela::core
