#include "audio/BinauralRenderer.h"

#include "dsp/SparseEarlyReflectionProcessor.h"
#include "dsp/SpectralBinauralVirtualSourceProcessor.h"
#include "dsp/TaskThreadPool.h"

#include <algorithm>

namespace qv::orvela::audio
{
namespace
{
constexpr float speedOfSoundMetresPerSecond = 343.0f;
constexpr float renderRateHz = 48000.0f;

// Adds up to one block of a processor's channels into the output from frame on.
void addBlock(const dsp::BufferView& processed, std::vector<std::vector<float>>& output, std::size_t frame,
              std::size_t blockFrames)
{
    const std::size_t frames = std::min(processed.numFrames, blockFrames);
    for (std::size_t c = 0; c < output.size() && c < processed.numChannels; ++c)
    {
        float* target = output[c].data() + frame;
        const float* source = processed.channels[c];
        for (std::size_t i = 0; i < frames; ++i)
            target[i] += source[i];
    }
}
} // namespace

BinauralRenderer::BinauralRenderer(dsp::IFactory& factory_)
    : factory(&factory_), hrtf(factory_.createHrtfDatabase(dsp::HrtfDatasetKind::TimeAligned))
{
}

BinauralRenderer::BinauralRenderer(dsp::IFactory& factory_, std::size_t reflectionWorkers_)
    : BinauralRenderer(factory_)
{
    reflectionWorkers = reflectionWorkers_;
}

std::optional<core::AudioClip> BinauralRenderer::render(const core::AudioClip& dry,
                                                        const std::vector<core::RenderPosition>& positions,
                                                        float roomWidthMetres, float roomHeightMetres,
                                                        float roomDepthMetres, float absorption,
                                                        const core::RenderOptions& options,
                                                        core::IRenderObserver& observer)
{
    if (dry.getNumFrames() == 0 || positions.empty())
        return std::nullopt;
    createProcessors(roomWidthMetres, roomHeightMetres, roomDepthMetres, absorption, options);

    const std::size_t blocks = positions.size();
    std::vector<std::vector<float>> output(2, std::vector<float>(blocks * blockFrames, 0.0f));
    for (std::size_t i = 0; i < blocks; ++i)
    {
        const core::RenderPosition& position = positions[i];
        direct->setAzimuth(position.azimuthDeg);
        direct->setElevation(position.elevationDeg);
        direct->setDistance(position.distance);
        direct->setDelay(position.distance / speedOfSoundMetresPerSecond * renderRateHz);
        reflections->setAzimuth(position.azimuthDeg);
        reflections->setElevation(position.elevationDeg);
        reflections->setDistance(position.distance);

        fillBlock(dry, i);
        const dsp::BufferView block = dsp::makeMonoView(blockBuffer.data(), blockFrames);
        if (options.direct)
            addBlock(direct->process(block), output, i * blockFrames, blockFrames);
        // With every order off this adds silence; it keeps the reflections' state in step.
        addBlock(reflections->process(block), output, i * blockFrames, blockFrames);

        if (!observer.onProgress(i + 1, blocks))
            return std::nullopt;
    }
    return core::AudioClip(std::move(output), dry.getSampleRate());
}

void BinauralRenderer::createProcessors(float roomWidthMetres, float roomHeightMetres, float roomDepthMetres,
                                        float absorption, const core::RenderOptions& options)
{
    // Fresh processors per render, so no delay line or response crosses from one render to the next.
    // The spectral form of the binaural virtual source: the same output within float rounding
    // at about half the cost, which dominates a render without reflections.
    direct.reset();
    direct = std::make_unique<dsp::SpectralBinauralVirtualSourceProcessor>(*hrtf);
    direct->setGain(1.0f);
    direct->setCutoffLimit(0.0f);

    reflections.reset(); // the old pool's threads end before the new pool's start
    if (reflectionWorkers == 0)
        reflections = factory->createSparseEarlyReflectionProcessor(*hrtf);
    else
        reflections = std::make_unique<dsp::SparseEarlyReflectionProcessor>(
            *hrtf, *factory, std::make_unique<dsp::TaskThreadPool>(reflectionWorkers));
    reflections->setGain(1.0f);

    const float doppler = options.doppler / 100.0f;
    direct->setDoppler(doppler);
    reflections->setDoppler(doppler);

    reflections->setRoomWidth(roomWidthMetres);
    reflections->setRoomHeight(roomHeightMetres);
    reflections->setRoomDepth(roomDepthMetres);
    reflections->setAbsorption(absorption);
    reflections->setHfDamping(absorption); // the room's absorption also damps the walls' highs
    reflections->setFirstOrderEnabled(options.firstOrder);
    reflections->setSecondOrderEnabled(options.secondOrder);
    reflections->setThirdOrderEnabled(options.thirdOrder);
    reflections->setFourthOrderEnabled(options.fourthOrder);
}

void BinauralRenderer::fillBlock(const core::AudioClip& dry, std::size_t block) noexcept
{
    // The mono mix of one block, zero past the end of the sound.
    blockBuffer.fill(0.0f);
    const std::size_t first = block * blockFrames;
    const std::size_t frames = first < dry.getNumFrames() ? std::min(blockFrames, dry.getNumFrames() - first) : 0;
    const float scale = 1.0f / static_cast<float>(dry.getNumChannels());
    for (std::size_t c = 0; c < dry.getNumChannels(); ++c)
    {
        const float* samples = dry.getChannel(c).data() + first;
        for (std::size_t i = 0; i < frames; ++i)
            blockBuffer[i] += samples[i];
    }
    for (std::size_t i = 0; i < frames; ++i)
        blockBuffer[i] *= scale;
}

} // namespace qv::orvela::audio
