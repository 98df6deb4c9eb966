#pragma once

#include "audio/engine/AudioEngine.h"
#include "core/ports/IOutputMute.h"

namespace qv::orvela
{

/** The engine's output mute as the core sees it: posts 1 to mute and 0 to unmute to the engine's
    command ring. Thread: message thread; the engine must outlive it. */
class OutputMuteAdapter final : public core::IOutputMute
{
public:
    /** Posts to engine's command ring. */
    explicit OutputMuteAdapter(audio::AudioEngine& engine) noexcept : engine(&engine) {}

    [[nodiscard]] bool setMuted(bool muted) override;

private:
    audio::AudioEngine* engine;
};

} // namespace qv::orvela
