#pragma once

#include "audio/engine/AudioEngine.h"
#include "core/ports/IGain.h"

namespace qv::orvela
{

/** The engine's master gain as the core sees it: the linear factor is posted unchanged to the
    engine's command ring (decibels are converted before they get here).
    Thread: message thread; the engine must outlive it. */
class MasterGainAdapter final : public core::IGain
{
public:
    /** Posts to engine's command ring. */
    explicit MasterGainAdapter(audio::AudioEngine& engine) noexcept : engine(&engine) {}

    [[nodiscard]] bool setGain(float gain) override;

private:
    audio::AudioEngine* engine;
};

} // namespace qv::orvela
