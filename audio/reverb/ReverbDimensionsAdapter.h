#pragma once

#include "audio/engine/AudioEngine.h"
#include "core/ports/IReverbDimensions.h"

namespace qv::orvela
{

/** The live reverb's room size as the core sees it: each setter posts the size, in metres and
    unchanged, to the engine's command ring. Thread: message thread; the engine must outlive it. */
class ReverbDimensionsAdapter final : public core::IReverbDimensions
{
public:
    /** Posts to engine's command ring. */
    explicit ReverbDimensionsAdapter(audio::AudioEngine& engine) noexcept : engine(&engine) {}

    [[nodiscard]] bool setWidth(float widthMetres) override;
    [[nodiscard]] bool setHeight(float heightMetres) override;
    [[nodiscard]] bool setDepth(float depthMetres) override;

private:
    bool post(audio::EngineCommandCode code, float metres);

    audio::AudioEngine* engine;
};

} // namespace qv::orvela
