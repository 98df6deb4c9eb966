/*
 * Runs one convolver per response, all with the same block size. Loading resets the existing
 * convolvers, adds those that are lacking and then hands each its response. After that, each
 * channel is either convolved or skipped on its own, while resting is judged over all convolvers
 * together.
 */
#include "audio/reverb/ReverbTailKernel.h"

#include <algorithm>

namespace qv::orvela::audio
{

ReverbTailKernel::ReverbTailKernel(const std::vector<std::vector<float>>& responses, float onsetMilliseconds_,
                                   std::size_t blockSize_, dsp::IFactory& factory)
    : onsetMilliseconds(onsetMilliseconds_),
      blockSize(blockSize_)
{
    // The block size must already be set, because reload creates the convolvers with it.
    reload(responses, onsetMilliseconds_, factory);
}

void ReverbTailKernel::reload(const std::vector<std::vector<float>>& responses, float onsetMilliseconds_,
                              dsp::IFactory& factory)
{
    onsetMilliseconds = onsetMilliseconds_;
    for (auto& convolver : convolvers)
        convolver->reset(); // a fresh start: no crossfade from what this kernel played before
    // The list grows but never shrinks: a kernel with two convolvers given two responses creates
    // nothing.
    while (convolvers.size() < responses.size())
        convolvers.push_back(factory.createFFTConvolutionProcessor(blockSize));
    for (std::size_t i = 0; i < responses.size(); ++i)
        convolvers[i]->setImpulseResponse(responses[i].data(), responses[i].size());
}

void ReverbTailKernel::setResting(bool enabled) noexcept
{
    for (auto& convolver : convolvers)
        convolver->setResting(enabled);
}

bool ReverbTailKernel::isResting() const noexcept
{
    return std::all_of(convolvers.begin(), convolvers.end(),
                       [](const auto& convolver) { return convolver->isResting(); });
}

bool ReverbTailKernel::skipSilentBlock(std::size_t channel) noexcept
{
    // A channel without a convolver counts as skipped, which matches the zeros process writes for
    // it.
    return channel >= convolvers.size() || convolvers[channel]->skipSilentBlock();
}

void ReverbTailKernel::process(std::size_t channel, const float* input, float* output) noexcept
{
    if (channel >= convolvers.size())
    {
        std::fill_n(output, blockSize, 0.0f);
        return;
    }
    convolvers[channel]->process(input, output);
}

} // namespace qv::orvela::audio
