#include "audio/resampling/OutputResampler.h"

#include <algorithm>
#include <cstring>

namespace qv::orvela::audio
{

OutputResampler::OutputResampler()
{
    prepare(engineRate, 8192);
}

namespace
{
// ceil(a / b) for a positive b.
std::int64_t divideRoundingUp(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}
} // namespace

void OutputResampler::prepare(double newHostRate, std::size_t newMaxHostBlock)
{
    const double rate = newHostRate > 0.0 ? newHostRate : engineRate;
    maxHostBlock = newMaxHostBlock;
    left = Resampler::create(engineRate, rate, engineBlockFrames);
    right = Resampler::create(engineRate, rate, engineBlockFrames);
    scratch.assign(left->getMaxOutputFrames(), 0.0f);
    leftFifo.assign(maxHostBlock + scratch.size(), 0.0f);
    rightFifo.assign(maxHostBlock + scratch.size(), 0.0f);
    fill = 0;
    engineFramesIn = 0;
    hostFramesOut = 0;
    up = left->getUpFactor();
    down = left->getDownFactor();

    const std::size_t inputLatency = left->getInputLatency();
    primedFrames = inputLatency < 2 ? 0 : inputLatency - 1;
    prime(primedFrames);

    // Engine frame e is heard at host time (e + P) x up / down (P primed frames). An event at
    // host frame h plays on the engine frame nearest to h + L, which must never be one that the
    // host blocks before h already needed: that asks for (L + 1) x down / up - P >= 1/2 (and
    // L x down / up - P >= -1/2 for the very first block). The smallest such L is the latency.
    const auto p = static_cast<std::int64_t>(primedFrames);
    const auto u = static_cast<std::int64_t>(up);
    const auto d = static_cast<std::int64_t>(down);
    const std::int64_t smallest =
        std::max(divideRoundingUp((2 * p + 1) * u, 2 * d) - 1, divideRoundingUp((2 * p - 1) * u, 2 * d));
    latency = static_cast<std::size_t>(std::max<std::int64_t>(smallest, 0));
}

void OutputResampler::prime(std::size_t frames)
{
    const std::vector<float> silence(engineBlockFrames, 0.0f);
    for (std::size_t done = 0; done < frames;)
    {
        const std::size_t piece = std::min(engineBlockFrames, frames - done);
        left->process(silence.data(), piece, scratch.data(), scratch.size());
        right->process(silence.data(), piece, scratch.data(), scratch.size());
        done += piece;
    }
}

// The engine frame on which an event at hostFrame plays: the one heard at hostFrame + latency,
// round((hostFrame + latency) x down / up) - primed frames with halves rounded up, in integers so
// that the clock stays exact however long the host plays.
std::int64_t OutputResampler::eventEngineFrame(std::uint64_t hostFrame) const noexcept
{
    const std::uint64_t twice = 2 * (hostFrame + latency) * down + up;
    return static_cast<std::int64_t>(twice / (2 * up)) - static_cast<std::int64_t>(primedFrames);
}

std::size_t OutputResampler::toEngineFrames(std::size_t hostFrames) const
{
    const std::int64_t frames = eventEngineFrame(hostFramesOut + hostFrames) - eventEngineFrame(hostFramesOut);
    return static_cast<std::size_t>(std::max<std::int64_t>(frames, 0));
}

std::int64_t OutputResampler::engineFramesAhead() const noexcept
{
    return static_cast<std::int64_t>(engineFramesIn) - eventEngineFrame(hostFramesOut);
}

std::size_t OutputResampler::engineFramesNeeded(std::size_t hostFrames) const noexcept
{
    return hostFrames > fill ? left->inputFramesFor(hostFrames - fill) : 0;
}

bool OutputResampler::push(const dsp::BufferView& block)
{
    if (block.numChannels == 0 || block.numFrames == 0)
        return true;
    if (leftFifo.size() - fill < scratch.size())
        return false;
    const std::size_t frames = std::min(block.numFrames, engineBlockFrames);
    const std::size_t leftFrames = left->process(block.channels[0], frames, scratch.data(), scratch.size());
    std::memcpy(leftFifo.data() + fill, scratch.data(), leftFrames * sizeof(float));
    const float* rightInput = block.channels[block.numChannels > 1 ? 1 : 0];
    const std::size_t rightFrames = right->process(rightInput, frames, scratch.data(), scratch.size());
    std::memcpy(rightFifo.data() + fill, scratch.data(), rightFrames * sizeof(float));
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
    std::memmove(leftFifo.data(), leftFifo.data() + frames, remaining * sizeof(float));
    std::memmove(rightFifo.data(), rightFifo.data() + frames, remaining * sizeof(float));
    hostFramesOut += frames;
    fill = remaining;
}

} // namespace qv::orvela::audio
