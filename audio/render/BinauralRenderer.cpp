#include "audio/render/BinauralRenderer.h"

#include "audio/engine/NonFiniteOutputGuard.h"

#include "core/rendering/TrajectoryRenderPositions.h"
#include "core/units/ValueLimits.h"
#include "dsp/acoustics/ImageSourceReach.h"
#include "dsp/acoustics/SpeedOfSound.h"
#include "dsp/filters/WindowedSincDelayLine.h"
#include "dsp/reflections/SparseEarlyReflectionProcessor.h"
#include "dsp/sources/BinauralSourceControl.h"
#include "dsp/sources/FrequencyDomainBinauralVirtualSourceProcessor.h"
#include "dsp/threading/TaskThreadPool.h"

#include <algorithm>
#include <functional>
#include <thread>

namespace qv::orvela::audio
{
namespace
{
constexpr auto speedOfSoundMetresPerSecond = static_cast<float>(dsp::kSpeedOfSoundMetresPerSecond);
constexpr auto renderRateHz = static_cast<float>(dsp::BinauralSourceControl::sampleRateHz);

// Every source's delay line holds the farthest image of the largest room the editors make, from a
// source as far out as a path can take it (a path's positions count half a room side as 1).
static_assert(core::kRoomSizeMetres.highest <= dsp::kLargestRoomSideMetres);
static_assert(core::kPathHandle.highest / 2.0f <= dsp::kSourceReachRoomSides);
static_assert(core::kPathPosition.highest / 2.0f <= dsp::kSourceReachRoomSides);

// A render's tail, which the position lists carry, lasts until the longest delay the lines hold
// has passed and the ears have rung out: the core sizes it from these figures of the lines, which
// it cannot see, so they are checked here, where both are. A line made longer (a larger room, a
// slower sound) fails here until the tail is made longer with it.
constexpr std::size_t responseFrames = core::kRenderBlockFrames; // the database's responses are one block long
static_assert(core::kLongestEchoTravelFrames ==
              static_cast<std::size_t>(dsp::BinauralSourceControl::maximumTravelDelaySamples));
static_assert(core::kEarRingFrames >= static_cast<std::size_t>(dsp::BinauralSourceControl::maximumItdSamples) +
                                          dsp::WindowedSincDelayLine::halfWidth + responseFrames);
static_assert(core::renderTailBlocks(core::kRoomSizeMetres.highest, core::kRoomSizeMetres.highest,
                                     core::kRoomSizeMetres.highest) *
                  core::kRenderBlockFrames >=
              dsp::BinauralSourceControl::maximumDelaySamples + dsp::WindowedSincDelayLine::halfWidth + responseFrames);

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
    : factory(&factory_),
      hrtf(factory_.createHrtfDatabase(dsp::HrtfDatasetKind::TimeAligned))
{
}

BinauralRenderer::BinauralRenderer(dsp::IFactory& factory_, std::size_t reflectionWorkers_) : BinauralRenderer(factory_)
{
    // More workers than hardware threads would only take turns.
    const std::size_t hardwareThreads = std::max(std::thread::hardware_concurrency(), 1u);
    reflectionWorkers = std::min(reflectionWorkers_, hardwareThreads);
}

std::optional<core::AudioClip>
    BinauralRenderer::render(const core::AudioClip& dry, const std::vector<core::RenderPosition>& positions,
                             float roomWidthMetres, float roomHeightMetres, float roomDepthMetres, float absorption,
                             const core::RenderOptions& options, core::IRenderObserver& observer)
{
    if (dry.getNumFrames() == 0 || positions.empty())
        return std::nullopt;
    createProcessors(roomWidthMetres, roomHeightMetres, roomDepthMetres, absorption, options);

    const std::size_t blocks = positions.size();
    std::vector<std::vector<float>> output(2, std::vector<float>(blocks * blockFrames, 0.0f));
    const bool anyReflections = options.firstOrder || options.secondOrder || options.thirdOrder || options.fourthOrder;
    for (std::size_t i = 0; i < blocks; ++i)
    {
        // The reflections run a batch of blocks ahead in one step; the direct sound goes block
        // by block, and progress is still reported per block.
        // With reflections, the batch's direct sound runs on one of the pool's workers while the
        // others render the images, instead of on this thread while the pool sleeps.
        const std::size_t inBatch = i % reflectionBatchBlocks;
        if (inBatch == 0 && anyReflections)
        {
            const std::size_t batchEnd = std::min(i + reflectionBatchBlocks, blocks);
            std::function<void()> directBatch;
            if (options.direct)
                directBatch = [&, i, batchEnd]
                {
                    for (std::size_t b = i; b < batchEnd; ++b)
                        renderDirectBlock(dry, positions[b], b, output);
                };
            renderReflectionBatch(dry, positions, i, directBatch);
        }
        if (options.direct && !anyReflections)
            renderDirectBlock(dry, positions[i], i, output);
        // With every order off no image ever sounds, so there is no state to keep in step.
        if (anyReflections)
        {
            dsp::BufferView reflected;
            reflected.channels[0] = batchLeft.data() + inBatch * blockFrames;
            reflected.channels[1] = batchRight.data() + inBatch * blockFrames;
            reflected.numChannels = 2;
            reflected.numFrames = blockFrames;
            addBlock(reflected, output, i * blockFrames, blockFrames);
        }

        if (!observer.onProgress(i + 1, blocks))
            return std::nullopt;
    }
    // A render that came out with a NaN or an infinity (a damaged dry file, a position no editor
    // allows) is refused: it would be stored as the gesture's render and played on every note.
    for (const auto& channel : output)
        if (holdsNonFiniteSample(channel.data(), channel.size()))
            return std::nullopt;
    return core::AudioClip(std::move(output), dry.getSampleRate());
}

void BinauralRenderer::renderDirectBlock(const core::AudioClip& dry, const core::RenderPosition& position,
                                         std::size_t block, std::vector<std::vector<float>>& output)
{
    direct->setAzimuth(position.azimuthDeg);
    direct->setElevation(position.elevationDeg);
    direct->setDistance(position.distance);
    direct->setDelay(position.distance / speedOfSoundMetresPerSecond * renderRateHz);
    fillBlock(dry, block, blockBuffer.data());
    addBlock(direct->process(dsp::makeMonoView(blockBuffer.data(), blockFrames)), output, block * blockFrames,
             blockFrames);
}

void BinauralRenderer::renderReflectionBatch(const core::AudioClip& dry,
                                             const std::vector<core::RenderPosition>& positions, std::size_t firstBlock,
                                             const std::function<void()>& alongside)
{
    const std::size_t count = std::min(reflectionBatchBlocks, positions.size() - firstBlock);
    batchSignal.resize(reflectionBatchBlocks * blockFrames);
    batchLeft.resize(reflectionBatchBlocks * blockFrames);
    batchRight.resize(reflectionBatchBlocks * blockFrames);
    batchBlocks.resize(count);
    for (std::size_t b = 0; b < count; ++b)
    {
        const core::RenderPosition& position = positions[firstBlock + b];
        float* signal = batchSignal.data() + b * blockFrames;
        fillBlock(dry, firstBlock + b, signal);
        batchBlocks[b].signal = signal;
        batchBlocks[b].azimuthDegrees = position.azimuthDeg;
        batchBlocks[b].elevationDegrees = position.elevationDeg;
        batchBlocks[b].distanceMetres = position.distance;
    }
    reflections->processBlocks(batchBlocks, batchLeft.data(), batchRight.data(), alongside);
}

void BinauralRenderer::createProcessors(float roomWidthMetres, float roomHeightMetres, float roomDepthMetres,
                                        float absorption, const core::RenderOptions& options)
{
    // Fresh processors per render, so no delay line or response crosses from one render to the next.
    // The spectral form of the binaural virtual source: the same output within float rounding
    // at about half the cost, which dominates a render without reflections.
    direct.reset();
    direct = std::make_unique<dsp::FrequencyDomainBinauralVirtualSourceProcessor>(*hrtf);
    direct->setGain(1.0f);
    direct->setCutoffLimit(0.0f);

    reflections.reset(); // the old pool's threads end before the new pool's start
    // The concrete processor, for its batched rendering.
    if (reflectionWorkers == 0)
        reflections = std::make_unique<dsp::SparseEarlyReflectionProcessor>(*hrtf, *factory);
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

void BinauralRenderer::fillBlock(const core::AudioClip& dry, std::size_t block, float* into) const noexcept
{
    // The mono mix of one block, zero past the end of the sound.
    std::fill(into, into + blockFrames, 0.0f);
    const std::size_t first = block * blockFrames;
    const std::size_t frames = first < dry.getNumFrames() ? std::min(blockFrames, dry.getNumFrames() - first) : 0;
    const float scale = 1.0f / static_cast<float>(dry.getNumChannels());
    for (std::size_t c = 0; c < dry.getNumChannels(); ++c)
    {
        const float* samples = dry.getChannel(c).data() + first;
        for (std::size_t i = 0; i < frames; ++i)
            into[i] += samples[i];
    }
    for (std::size_t i = 0; i < frames; ++i)
        into[i] *= scale;
}

} // namespace qv::orvela::audio
