#include "logic/synchronizers/GestureSamplePlayerLoadSynchronizer.h"

#include <utility>

namespace qv::orvela::core
{

GestureSamplePlayerLoadSynchronizer::GestureSamplePlayerLoadSynchronizer(ISamplePlayer& player,
                                                                         IClipRetirement& retirement,
                                                                         std::unique_ptr<IClock> clock,
                                                                         GestureRenderStates& renderStates,
                                                                         Gesture& gesture)
    : player(player),
      retirement(retirement),
      clock(std::move(clock)),
      renderStates(renderStates),
      gesture(gesture)
{
    gesture.addListener(this);
    renderedClipChanged();
    dryClipChanged();
}

GestureSamplePlayerLoadSynchronizer::~GestureSamplePlayerLoadSynchronizer()
{
    if (listening)
        clock->removeListener(this);
    gesture.removeListener(this);
    clearReadyState();
    unload(loadedBinauralClip, &ISamplePlayer::setBinauralClip);
    unload(loadedDryClip, &ISamplePlayer::setDryClip);
    pendingBinauralClip.reset();
    pendingDryClip.reset();
}

void GestureSamplePlayerLoadSynchronizer::dryClipChanged()
{
    pendingDryClip = gesture.getDryClip();
    dryPending = true;
    loadPending();
}

void GestureSamplePlayerLoadSynchronizer::renderedClipChanged()
{
    pendingBinauralClip = gesture.getRenderedClip();
    binauralPending = true;
    loadPending();
}

void GestureSamplePlayerLoadSynchronizer::onClockTick()
{
    loadPending();
}

void GestureSamplePlayerLoadSynchronizer::loadPending()
{
    if (binauralPending || dryPending)
    {
        if (player.isPlaying())
            renderStates.setState(&gesture, GestureRenderStates::ready);
        else
        {
            loadOne(binauralPending, pendingBinauralClip, loadedBinauralClip, &ISamplePlayer::setBinauralClip);
            loadOne(dryPending, pendingDryClip, loadedDryClip, &ISamplePlayer::setDryClip);
            // A refused swap is still waiting: the state keeps saying so until a tick gets it through.
            if (!binauralPending && !dryPending)
                clearReadyState();
        }
    }
    followClockWhilePending();
}

void GestureSamplePlayerLoadSynchronizer::followClockWhilePending()
{
    const bool pending = binauralPending || dryPending;
    if (pending && !listening)
        clock->addListener(this);
    else if (!pending && listening)
        clock->removeListener(this);
    listening = pending;
}

void GestureSamplePlayerLoadSynchronizer::loadOne(bool& pending, std::shared_ptr<const AudioClip>& pendingClip,
                                                  std::shared_ptr<const AudioClip>& loadedClip, ClipSetter setter)
{
    if (!pending)
        return;

    auto clip = std::move(pendingClip);
    pendingClip.reset();
    pending = false;

    if (!swap(clip, loadedClip, setter))
    {
        // The ring was full; unless a newer clip arrives first, the next tick posts this one again.
        pendingClip = std::move(clip);
        pending = true;
    }
}

bool GestureSamplePlayerLoadSynchronizer::swap(const std::shared_ptr<const AudioClip>& newClip,
                                               std::shared_ptr<const AudioClip>& loadedClip, ClipSetter setter)
{
    if (newClip == nullptr && loadedClip == nullptr)
        return true;

    if (!(player.*setter)(newClip.get()))
        return false; // the player still plays the loaded clip, so it stays ours

    retirement.retire(std::move(loadedClip));
    loadedClip = newClip;
    return true;
}

void GestureSamplePlayerLoadSynchronizer::unload(std::shared_ptr<const AudioClip>& loadedClip, ClipSetter setter)
{
    if (loadedClip == nullptr)
        return;

    // There is no later tick to retry a refused clear. The player then still holds the clip, and
    // retirement keeps it alive until the engine reports it released, so it is handed over either
    // way and never freed under the audio thread.
    [[maybe_unused]] const bool accepted = (player.*setter)(nullptr);
    retirement.retire(std::move(loadedClip));
    loadedClip.reset();
}

void GestureSamplePlayerLoadSynchronizer::clearReadyState()
{
    if (renderStates.getState(&gesture) == GestureRenderStates::ready)
        renderStates.setState(&gesture, GestureRenderStates::none);
}

} // namespace qv::orvela::core
