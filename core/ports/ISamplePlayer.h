#pragma once

#include "core/model/AudioClip.h"

#include <cstddef>

namespace qv::orvela::core
{

/** The transport and clips of one engine sample player, as seen from outside the audio thread.
    Every changing operation only posts a command to the engine; the change happens on the audio
    thread in the sub-block where the command falls due. When the engine's command ring is full a
    start or a clip load may be dropped, but a stop or a clip clear never is. */
class ISamplePlayer
{
public:
    virtual ~ISamplePlayer() = default;

    /** Swaps in the rendered clip (null clears it); the player rewinds and keeps its playing state.
        Returns false when the swap was dropped (the engine's command ring was full, or a stop or
        clear of this player still waits for room): the player then still holds its previous clip,
        so the caller must keep that one alive. */
    [[nodiscard]] virtual bool setBinauralClip(const AudioClip* clip) = 0;
    /** Swaps in the dry clip that feeds the reverb send (null clears it); position unchanged.
        Returns false when the swap was dropped, as for setBinauralClip. */
    [[nodiscard]] virtual bool setDryClip(const AudioClip* clip) = 0;
    /** Starts from the beginning delayFrames engine frames (48 kHz) after the start of the
        host block in which the engine takes the command. */
    virtual void startAt(std::size_t delayFrames) = 0;
    /** Plays, or resumes a paused player; restarts from the beginning while a stop is pending. */
    virtual void play() = 0;
    /** Pauses at once without a fade, or resumes. */
    virtual void togglePlay() = 0;
    /** Fades out from delayFrames engine frames after the start of the host block that takes it. */
    virtual void stopAt(std::size_t delayFrames) = 0;
    /** Fades out now, or rewinds a player that is not playing. */
    virtual void stop() = 0;
    /** True while the audio thread last reported the player playing. */
    virtual bool isPlaying() const = 0;
    /** The playback position as a fraction 0..1 of the dry clip (of the rendered clip when there
        is no dry clip), as last reported by the audio thread. */
    virtual float getPlayhead() const = 0;
};

} // namespace qv::orvela::core
