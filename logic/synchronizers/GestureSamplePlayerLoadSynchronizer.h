#pragma once

#include "core/factory/ISynchronizer.h"
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/ports/IClock.h"
#include "core/ports/ISamplePlayer.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rendering/IClipRetirement.h"

#include <memory>

namespace qv::orvela::core
{

/** Hands a gesture's rendered and dry clips to its sample player, but only while the player is
    idle, so a clip is never swapped under a sounding note. While the player plays, new clips wait
    and the gesture's render state reads "ready"; its own clock retries on every tick. A swap the
    engine's command ring refuses also stays pending and is posted again on a later tick; a
    replaced clip goes to retirement only once its replacement has been accepted, because until
    then the engine still plays it. It listens to the clock only while a clip is pending. Both
    waits end only when the engine runs (the note ends, the ring empties), so an instance hands it
    a clock that rests while the host does not process (EngineWaitClock). Message thread only. */
class GestureSamplePlayerLoadSynchronizer : public ISynchronizer, public Gesture::Listener, public IClock::Listener
{
public:
    /** Registers on gesture, then loads the gesture's current rendered and dry clips (or leaves
        them pending, following the clock, while the player plays). Every reference must outlive
        this. */
    GestureSamplePlayerLoadSynchronizer(ISamplePlayer& player, IClipRetirement& retirement,
                                        std::unique_ptr<IClock> clock, GestureRenderStates& renderStates,
                                        Gesture& gesture);
    /** Unregisters, clears a "ready" render state, clears both of the player's clips and retires
        the loaded ones, then destroys the clock. */
    ~GestureSamplePlayerLoadSynchronizer() override;

    GestureSamplePlayerLoadSynchronizer(const GestureSamplePlayerLoadSynchronizer&) = delete;
    GestureSamplePlayerLoadSynchronizer& operator=(const GestureSamplePlayerLoadSynchronizer&) = delete;

    /** Takes the gesture's new dry clip as pending and tries to load it. */
    void dryClipChanged() override;
    /** Takes the gesture's new rendered clip as pending and tries to load it. */
    void renderedClipChanged() override;
    /** Retries whatever is still pending. */
    void onClockTick() override;

private:
    using ClipSetter = bool (ISamplePlayer::*)(const AudioClip*);

    void loadPending();
    void loadOne(bool& pending, std::shared_ptr<const AudioClip>& pendingClip,
                 std::shared_ptr<const AudioClip>& loadedClip, ClipSetter setter);
    bool swap(const std::shared_ptr<const AudioClip>& newClip, std::shared_ptr<const AudioClip>& loadedClip,
              ClipSetter setter);
    void unload(std::shared_ptr<const AudioClip>& loadedClip, ClipSetter setter);
    void clearReadyState();
    void followClockWhilePending();

    ISamplePlayer& player;
    IClipRetirement& retirement;
    std::unique_ptr<IClock> clock;
    GestureRenderStates& renderStates;
    Gesture& gesture;
    std::shared_ptr<const AudioClip> loadedBinauralClip;
    std::shared_ptr<const AudioClip> loadedDryClip;
    std::shared_ptr<const AudioClip> pendingBinauralClip;
    std::shared_ptr<const AudioClip> pendingDryClip;
    bool binauralPending = false;
    bool dryPending = false;
    bool listening = false;
};

} // namespace qv::orvela::core
