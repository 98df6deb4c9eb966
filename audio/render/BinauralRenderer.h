#pragma once

#include "core/rendering/IBinauralRenderer.h"
#include "dsp/factory/IFactory.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/reflections/SparseEarlyReflectionProcessor.h"
#include "dsp/sources/IBinauralVirtualSourceProcessor.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv::orvela::audio
{

/** The offline binaural renderer: a dry sound and one source position per 256-frame block become
    a stereo clip at 48 kHz, made of the direct sound (head responses, distance delay, air
    absorption, Doppler) and the early reflections of a shoebox room, each switchable.
    It uses no framework code, so tools and tests run it as they are. The real-time engine never
    calls it: it runs on the render queue's worker. */
class BinauralRenderer final : public core::IBinauralRenderer
{
public:
    /** Message thread. Builds the time-aligned HRTF database (costly: do it once per instance). */
    explicit BinauralRenderer(dsp::IFactory& factory);

    /** Message thread. The same, with the reflections' task pool fixed at reflectionWorkers
        threads (at most the hardware thread count; 0 keeps the default of one fewer than the
        hardware threads), for measuring what a smaller machine would do. */
    BinauralRenderer(dsp::IFactory& factory, std::size_t reflectionWorkers);

    /** Any thread, one call at a time. Reports progress after every block and stops within one
        block once the observer returns false. */
    std::optional<core::AudioClip> render(const core::AudioClip& dry,
                                          const std::vector<core::RenderPosition>& positions, float roomWidthMetres,
                                          float roomHeightMetres, float roomDepthMetres, float absorption,
                                          const core::RenderOptions& options, core::IRenderObserver& observer) override;

private:
    static constexpr std::size_t blockFrames = 256;
    // Reflection blocks rendered per parallel step: enough to make a pool wake-up worth its
    // cost, few enough that a cancelled render stops within a few tens of milliseconds.
    static constexpr std::size_t reflectionBatchBlocks = 16;

    void createProcessors(float roomWidthMetres, float roomHeightMetres, float roomDepthMetres, float absorption,
                          const core::RenderOptions& options);
    void fillBlock(const core::AudioClip& dry, std::size_t block, float* into) const noexcept;
    void renderDirectBlock(const core::AudioClip& dry, const core::RenderPosition& position, std::size_t block,
                           std::vector<std::vector<float>>& output);
    void renderReflectionBatch(const core::AudioClip& dry, const std::vector<core::RenderPosition>& positions,
                               std::size_t firstBlock, const std::function<void()>& alongside);

    dsp::IFactory* factory;
    std::unique_ptr<dsp::IHrtfDatabase> hrtf;
    std::unique_ptr<dsp::IBinauralVirtualSourceProcessor> direct;
    std::unique_ptr<dsp::SparseEarlyReflectionProcessor> reflections;
    std::array<float, blockFrames> blockBuffer{};
    // The dry blocks, positions and stereo result of the reflections' current batch.
    std::vector<float> batchSignal;
    std::vector<dsp::SparseEarlyReflectionProcessor::PlacedBlock> batchBlocks;
    std::vector<float> batchLeft;
    std::vector<float> batchRight;
    std::size_t reflectionWorkers = 0; // 0: the factory's pool
};

} // namespace qv::orvela::audio
