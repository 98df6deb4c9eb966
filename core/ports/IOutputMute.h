#pragma once

namespace qv::orvela::core
{

/** Silences the engine's whole output, e.g. while another instance holds the open room.
    Message thread. */
class IOutputMute
{
public:
    virtual ~IOutputMute() = default;

    /** Mutes or unmutes the output; only posts a command to the engine and returns false when
        the engine dropped it, so the caller must post it again. A mute is never dropped; an
        unmute is while the ring is full or a mute still waits for room. */
    [[nodiscard]] virtual bool setMuted(bool muted) = 0;
};

} // namespace qv::orvela::core
