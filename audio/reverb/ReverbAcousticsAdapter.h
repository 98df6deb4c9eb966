#pragma once

#include "audio/engine/AudioEngine.h"
#include "core/ports/IReverbAcoustics.h"

namespace qv::orvela
{

/** The live reverb's wall acoustics and decay as the core sees them: each setter posts its value
    unchanged to the engine's command ring. Thread: message thread; the engine must outlive it. */
class ReverbAcousticsAdapter final : public core::IReverbAcoustics
{
public:
    /** Posts to engine's command ring. */
    explicit ReverbAcousticsAdapter(audio::AudioEngine& engine) noexcept : engine(&engine) {}

    [[nodiscard]] bool setAbsorption(float absorption) override;
    [[nodiscard]] bool setHfDamping(float hfDamping) override;
    [[nodiscard]] bool setScattering(float scattering) override;
    [[nodiscard]] bool setRt60(float rt60Seconds) override;

private:
    bool post(audio::EngineCommandCode code, float value);

    audio::AudioEngine* engine;
};

} // namespace qv::orvela
