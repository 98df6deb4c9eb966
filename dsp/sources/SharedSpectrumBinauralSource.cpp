#include "dsp/sources/SharedSpectrumBinauralSource.h"

#include "dsp/hrtf/FrequencyDomainKernels.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace qv::dsp
{
namespace
{
constexpr auto sampleRate = static_cast<float>(BinauralSourceControl::sampleRateHz);

// The low-pass and shelf designs of LowPassProcessor and NearFieldFilterProcessor.
BiquadCoefficients lowPassFor(float cutoffHz) noexcept
{
    const float cutoff = std::min(cutoffHz, sampleRate * 0.5f * 0.999f);
    if (cutoff <= 0.0f)
        return {};
    return BiquadCoefficients::design(BiquadFilterType::LowPass, sampleRate, cutoff, 0.70710677f, 1.0f);
}

BiquadCoefficients shelfFor(float gain) noexcept
{
    return BiquadCoefficients::design(BiquadFilterType::LowShelf, sampleRate, 700.0f, 0.70710677f,
                                      gain > 0.0f ? gain : 1.0f);
}

// Both products of a gliding convolution summed in one pass, in the order a zeroed accumulator
// would add them. The pointers are restricted parameters: the compiler vectorises the loop only
// when told that none of the ten arrays overlap.
void glideProducts(std::size_t bins, const float* __restrict aRe, const float* __restrict aIm,
                   const float* __restrict bRe, const float* __restrict bIm, const float* __restrict oldRe,
                   const float* __restrict oldIm, const float* __restrict newRe, const float* __restrict newIm,
                   float* __restrict sumRe, float* __restrict sumIm) noexcept
{
    for (std::size_t k = 0; k < bins; ++k)
    {
        sumRe[k] = (aRe[k] * oldRe[k] - aIm[k] * oldIm[k]) + (bRe[k] * newRe[k] - bIm[k] * newIm[k]);
        sumIm[k] = (aRe[k] * oldIm[k] + aIm[k] * oldRe[k]) + (bRe[k] * newIm[k] + bIm[k] * newRe[k]);
    }
}
} // namespace

SharedSpectrumBinauralSource::Ear::Ear(std::size_t frames)
    : oldRe(spectral::nextPowerOfTwo(frames) + 1),
      oldIm(oldRe.size()),
      newRe(oldRe.size()),
      newIm(oldRe.size()),
      tail(frames, 0.0f),
      line(maximumDelaySamples, frames)
{
}

SharedSpectrumBinauralSource::SharedSpectrumBinauralSource(std::size_t blockSize_)
    : BinauralSourceControl(blockSize_),
      blockSize(blockSize_),
      left(blockSize_),
      right(blockSize_)
{
}

void SharedSpectrumBinauralSource::accumulate(IHrtfDatabase& hrtf, const WeightedBlockSpectra& input,
                                              BinauralSourceWorkspace& workspace, float* leftSum, float* rightSum)
{
    const BlockSettings block = startBlock(hrtf);
    // The filtered responses go straight into the padded buffers, whose upper halves stay zero.
    filterResponses(std::array<EarToFilter, 2>{{{&left, block.left.hrir, workspace.padded.data()},
                                                {&right, block.right.hrir, workspace.paddedRight.data()}}},
                    blockSize);
    processEar(left, workspace.padded.data(), input, workspace, leftSum);
    processEar(right, workspace.paddedRight.data(), input, workspace, rightSum);
}

void SharedSpectrumBinauralSource::accumulateTwo(SharedSpectrumBinauralSource& first,
                                                 SharedSpectrumBinauralSource& second, IHrtfDatabase& hrtf,
                                                 const WeightedBlockSpectra& input, BinauralSourceWorkspace& workspace,
                                                 float* leftSum, float* rightSum)
{
    assert(&first != &second && first.blockSize == second.blockSize && "two sources of one block size");
    const std::size_t taps = first.blockSize;
    // The second lookup overwrites the first's responses in the thread's scratch: keep a copy.
    const BlockSettings firstBlock = first.startBlock(hrtf);
    float* held = workspace.heldResponses.data();
    std::copy_n(firstBlock.left.hrir, taps, held);
    std::copy_n(firstBlock.right.hrir, taps, held + taps);
    const BlockSettings secondBlock = second.startBlock(hrtf);
    filterResponses(
        std::array<EarToFilter, 4>{{{&first.left, held, workspace.padded.data()},
                                    {&first.right, held + taps, workspace.paddedRight.data()},
                                    {&second.left, secondBlock.left.hrir, workspace.secondPadded.data()},
                                    {&second.right, secondBlock.right.hrir, workspace.secondPaddedRight.data()}}},
        taps);
    first.processEar(first.left, workspace.padded.data(), input, workspace, leftSum);
    first.processEar(first.right, workspace.paddedRight.data(), input, workspace, rightSum);
    second.processEar(second.left, workspace.secondPadded.data(), input, workspace, leftSum);
    second.processEar(second.right, workspace.secondPaddedRight.data(), input, workspace, rightSum);
}

SharedSpectrumBinauralSource::BlockSettings SharedSpectrumBinauralSource::startBlock(IHrtfDatabase& hrtf)
{
    const BlockSettings block = nextBlock(hrtf);
    const auto take = [&block](Ear& ear, const EarSettings& settings)
    {
        ear.delaySamples = settings.delaySamples;
        ear.nearFieldGain = settings.nearFieldGain;
        ear.gain = block.earGain;
        ear.cutoffHz = block.cutoffHz;
        redesign(ear);
    };
    take(left, block.left);
    take(right, block.right);
    return block;
}

std::size_t SharedSpectrumBinauralSource::delayLineFloats(std::size_t blockSize) noexcept
{
    return 2 * WindowedSincDelayLine::memoryFloats(maximumDelaySamples, blockSize);
}

void SharedSpectrumBinauralSource::useDelayLineMemory(float* zeroed) noexcept
{
    // A line in use keeps its history and ignores the memory.
    left.line.useMemory(zeroed);
    right.line.useMemory(zeroed + WindowedSincDelayLine::memoryFloats(maximumDelaySamples, blockSize));
}

void SharedSpectrumBinauralSource::processEar(Ear& ear, float* filtered, const WeightedBlockSpectra& input,
                                              BinauralSourceWorkspace& workspace, float* sum)
{
    workspace.fft.forward(filtered, ear.newRe.data(), ear.newIm.data());

    if (!ear.initialised)
    {
        // The first block has nothing to glide from.
        std::copy_n(ear.newRe.data(), ear.newRe.size(), ear.oldRe.data());
        std::copy_n(ear.newIm.data(), ear.newIm.size(), ear.oldIm.data());
        ear.previousGain = ear.gain;
        ear.previousDelaySamples = ear.delaySamples;
        ear.initialised = true;
    }
    convolve(ear, input, workspace);
    ear.line.process(workspace.convolved.data(), {ear.previousDelaySamples, ear.delaySamples},
                     {ear.previousGain, ear.gain}, sum);

    ear.previousGain = ear.gain;
    ear.previousDelaySamples = ear.delaySamples;
    std::swap(ear.oldRe, ear.newRe);
    std::swap(ear.oldIm, ear.newIm);
}

void SharedSpectrumBinauralSource::redesign(Ear& ear) noexcept
{
    if (ear.lowPass.designedFor != ear.cutoffHz)
    {
        ear.lowPass.coefficients = lowPassFor(ear.cutoffHz);
        ear.lowPass.designedFor = ear.cutoffHz;
    }
    if (ear.nearField.designedFor != ear.nearFieldGain)
    {
        ear.nearField.coefficients = shelfFor(ear.nearFieldGain);
        ear.nearField.designedFor = ear.nearFieldGain;
    }
}

template <std::size_t count>
void SharedSpectrumBinauralSource::filterResponses(const std::array<EarToFilter, count>& ears,
                                                   std::size_t taps) noexcept
{
    static_assert(count == 2 || count == 4);
    // Up to four ears in one pass, each in a lane of one vector: every operation serves them all,
    // and a lane computes the same whichever ears share the pass, so two sources filtered side by
    // side come out as each alone. Unused lanes idle at zero. The low-pass starts from rest for
    // every response; the shelf carries its memory. Each output is the usual sum with the last
    // output's term added last: everything else is known a sample ahead, so each sample waits on
    // the one before for one product and one subtraction, not for a product and two
    // subtractions, in a loop that does little else.
    using Lanes = float __attribute__((vector_size(16)));
    const auto lanes = [&ears](auto field)
    {
        Lanes v{};
        for (std::size_t q = 0; q < count; ++q)
            v[q] = field(*ears[q].ear);
        return v;
    };
    const Lanes lb0 = lanes([](const Ear& e) { return e.lowPass.coefficients.b0; });
    const Lanes lb1 = lanes([](const Ear& e) { return e.lowPass.coefficients.b1; });
    const Lanes lb2 = lanes([](const Ear& e) { return e.lowPass.coefficients.b2; });
    const Lanes la1 = lanes([](const Ear& e) { return e.lowPass.coefficients.a1; });
    const Lanes la2 = lanes([](const Ear& e) { return e.lowPass.coefficients.a2; });
    const Lanes nb0 = lanes([](const Ear& e) { return e.nearField.coefficients.b0; });
    const Lanes nb1 = lanes([](const Ear& e) { return e.nearField.coefficients.b1; });
    const Lanes nb2 = lanes([](const Ear& e) { return e.nearField.coefficients.b2; });
    const Lanes na1 = lanes([](const Ear& e) { return e.nearField.coefficients.a1; });
    const Lanes na2 = lanes([](const Ear& e) { return e.nearField.coefficients.a2; });
    Lanes lx1{}, lx2{}, ly1{}, ly2{};
    Lanes nx1 = lanes([](const Ear& e) { return e.nearField.x1; });
    Lanes nx2 = lanes([](const Ear& e) { return e.nearField.x2; });
    Lanes ny1 = lanes([](const Ear& e) { return e.nearField.y1; });
    Lanes ny2 = lanes([](const Ear& e) { return e.nearField.y2; });
    for (std::size_t i = 0; i < taps; ++i)
    {
        Lanes x{};
        for (std::size_t q = 0; q < count; ++q)
            x[q] = ears[q].hrir[i];
        const Lanes low = (lb0 * x + lb1 * lx1 + lb2 * lx2 - la2 * ly2) - la1 * ly1;
        lx2 = lx1;
        lx1 = x;
        ly2 = ly1;
        ly1 = low;
        const Lanes shelved = (nb0 * low + nb1 * nx1 + nb2 * nx2 - na2 * ny2) - na1 * ny1;
        nx2 = nx1;
        nx1 = low;
        ny2 = ny1;
        ny1 = shelved;
        for (std::size_t q = 0; q < count; ++q)
            ears[q].filtered[i] = shelved[q];
    }
    for (std::size_t q = 0; q < count; ++q)
    {
        Biquad& shelf = ears[q].ear->nearField;
        shelf.x1 = nx1[q];
        shelf.x2 = nx2[q];
        shelf.y1 = ny1[q];
        shelf.y2 = ny2[q];
    }
}

void SharedSpectrumBinauralSource::convolve(Ear& ear, const WeightedBlockSpectra& input,
                                            BinauralSourceWorkspace& workspace) const noexcept
{
    const std::size_t bins = input.getBinCount();
    glideProducts(bins, input.fadingOutReal(), input.fadingOutImag(), input.fadingInReal(), input.fadingInImag(),
                  ear.oldRe.data(), ear.oldIm.data(), ear.newRe.data(), ear.newIm.data(), workspace.sumRe.data(),
                  workspace.sumIm.data());
    float* time = workspace.time.data();
    workspace.fft.inverse(workspace.sumRe.data(), workspace.sumIm.data(), time);

    // Overlap-add: this block's first half plus the last block's second half.
    float* __restrict convolved = workspace.convolved.data();
    const float* __restrict tail = ear.tail.data();
    const std::size_t count = blockSize;
    for (std::size_t i = 0; i < count; ++i)
        convolved[i] = time[i] + tail[i];
    std::copy_n(time + blockSize, blockSize - 1, ear.tail.begin());
    ear.tail[blockSize - 1] = 0.0f;
}

} // namespace qv::dsp
