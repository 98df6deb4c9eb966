/*
 * Converts engine sub-blocks to the host rate through one converter per side and buffers the
 * result in two FIFOs that share one fill count. push appends at the fill mark, and pull adds
 * frames from the front into the host buffer and closes the gap. Running totals of frames in and
 * out tell how far the engine is ahead of the listener.
 */
#include "audio/OutputResampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qv::orvela::audio
{

OutputResampler::OutputResampler()
{
    prepare(engineRate, 8192);
}

void OutputResampler::prepare(double newHostRate, std::size_t newMaxHostBlock)
{
    // Written so that NaN also falls back to the engine rate.
    const double rate = newHostRate > 0.0 ? newHostRate : engineRate;
    hostRate.store(rate);
    maxHostBlock = newMaxHostBlock;
    left = Resampler::create(engineRate, rate, engineBlockFrames);
    right = Resampler::create(engineRate, rate, engineBlockFrames);
    scratch.assign(left->getMaxOutputFrames(), 0.0f);
    // Room for a full host block plus one largest conversion, so push accepts a block whenever
    // fill is at most maxHostBlock.
    leftFifo.assign(maxHostBlock + scratch.size(), 0.0f);
    rightFifo.assign(maxHostBlock + scratch.size(), 0.0f);
    fill = 0;
    engineFramesIn = 0;
    hostFramesOut = 0;
    latency = 0;

    const std::size_t inputLatency = left->getInputLatency();
    if (inputLatency < 2)
        return;
    const std::size_t primeFrames = inputLatency - 1;
    prime(primeFrames);
    // Engine frames become host frames: 31 primed frames at 96000 Hz report a latency of 62.
    latency = static_cast<std::size_t>(std::llround(static_cast<double>(primeFrames) * rate / engineRate));
}

void OutputResampler::prime(std::size_t frames)
{
    const std::vector<float> silence(engineBlockFrames, 0.0f);
    for (std::size_t done = 0; done < frames;)
    {
        const std::size_t piece = std::min(engineBlockFrames, frames - done);
        // The output is dropped; only the filters' state matters, and both sides must get the same
        // input to stay in step.
        left->process(silence.data(), piece, scratch.data(), scratch.size());
        right->process(silence.data(), piece, scratch.data(), scratch.size());
        done += piece;
    }
}

std::size_t OutputResampler::toEngineFrames(std::size_t hostFrames) const
{
    return static_cast<std::size_t>(std::llround(static_cast<double>(hostFrames) * engineRate / hostRate.load()));
}

std::size_t OutputResampler::engineFramesAhead() const noexcept
{
    // At 44100 Hz, 441 frames pulled count as 480 engine frames, so 512 pushed leaves 32 ahead.
    const std::uint64_t heard = toEngineFrames(static_cast<std::size_t>(hostFramesOut));
    return engineFramesIn > heard ? static_cast<std::size_t>(engineFramesIn - heard) : 0;
}

bool OutputResampler::push(const dsp::BufferView& block)
{
    if (block.numChannels == 0 || block.numFrames == 0)
        return true;
    // Tested before converting, because process would already have changed the filter state.
    if (leftFifo.size() - fill < scratch.size())
        return false;
    const std::size_t frames = std::min(block.numFrames, engineBlockFrames);
    const std::size_t leftFrames = left->process(block.channels[0], frames, scratch.data(), scratch.size());
    std::memcpy(leftFifo.data() + fill, scratch.data(), leftFrames * sizeof(float));
    const float* rightInput = block.channels[block.numChannels > 1 ? 1 : 0];
    const std::size_t rightFrames = right->process(rightInput, frames, scratch.data(), scratch.size());
    std::memcpy(rightFifo.data() + fill, scratch.data(), rightFrames * sizeof(float));
    // One count serves both FIFOs, which relies on both converters being created alike and fed
    // equal frame counts.
    fill += rightFrames;
    engineFramesIn += frames;
    return true;
}

void OutputResampler::pull(dsp::BufferView& hostBuffer) noexcept
{
    const std::size_t frames = std::min(fill, hostBuffer.numFrames);
    for (std::size_t channel = 0; channel < hostBuffer.numChannels; ++channel)
    {
        const float* source = channel == 0 ? leftFifo.data() : rightFifo.data();
        float* destination = hostBuffer.channels[channel];
        for (std::size_t i = 0; i < frames; ++i)
            destination[i] += source[i];
    }
    const std::size_t remaining = fill - frames;
    // The ranges can overlap, so memcpy would not do here.
    std::memmove(leftFifo.data(), leftFifo.data() + frames, remaining * sizeof(float));
    std::memmove(rightFifo.data(), rightFifo.data() + frames, remaining * sizeof(float));
    hostFramesOut += frames;
    fill = remaining;
}

} // namespace qv::orvela::audio
