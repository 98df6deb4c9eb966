#include "dsp/sources/SharedSpectrumBinauralSource.h"

#include "dsp/hrtf/FrequencyDomainKernels.h"

#include <algorithm>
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
    const BlockSettings block = nextBlock(hrtf);
    const auto take = [&block](Ear& ear, const EarSettings& settings)
    {
        ear.delaySamples = settings.delaySamples;
        ear.nearFieldGain = settings.nearFieldGain;
        ear.gain = block.earGain;
        ear.cutoffHz = block.cutoffHz;
    };
    take(left, block.left);
    take(right, block.right);

    // The filtered responses go straight into the padded buffers, whose upper halves stay zero.
    filterResponses(block.left.hrir, block.right.hrir, workspace.padded.data(), workspace.paddedRight.data());
    processEar(left, workspace.padded.data(), input, workspace, leftSum);
    processEar(right, workspace.paddedRight.data(), input, workspace, rightSum);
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

void SharedSpectrumBinauralSource::filterResponses(const float* leftHrir, const float* rightHrir, float* leftFiltered,
                                                   float* rightFiltered) noexcept
{
    redesign(left);
    redesign(right);
    // Both ears in one pass, each in a lane of one vector: every operation serves both ears, and
    // each lane computes exactly what the scalar form would (the same operations in the same
    // order, so the same rounding). The upper two lanes idle at zero. The low-pass starts from
    // rest for every response; the shelf carries its memory.
    using Lanes = float __attribute__((vector_size(16)));
    const BiquadCoefficients& l = left.lowPass.coefficients;
    const BiquadCoefficients& r = right.lowPass.coefficients;
    const BiquadCoefficients& n = left.nearField.coefficients;
    const BiquadCoefficients& m = right.nearField.coefficients;
    const Lanes lb0{l.b0, r.b0, 0.0f, 0.0f}, lb1{l.b1, r.b1, 0.0f, 0.0f}, lb2{l.b2, r.b2, 0.0f, 0.0f};
    const Lanes la1{l.a1, r.a1, 0.0f, 0.0f}, la2{l.a2, r.a2, 0.0f, 0.0f};
    const Lanes nb0{n.b0, m.b0, 0.0f, 0.0f}, nb1{n.b1, m.b1, 0.0f, 0.0f}, nb2{n.b2, m.b2, 0.0f, 0.0f};
    const Lanes na1{n.a1, m.a1, 0.0f, 0.0f}, na2{n.a2, m.a2, 0.0f, 0.0f};
    Lanes lx1{}, lx2{}, ly1{}, ly2{};
    Lanes nx1{left.nearField.x1, right.nearField.x1, 0.0f, 0.0f};
    Lanes nx2{left.nearField.x2, right.nearField.x2, 0.0f, 0.0f};
    Lanes ny1{left.nearField.y1, right.nearField.y1, 0.0f, 0.0f};
    Lanes ny2{left.nearField.y2, right.nearField.y2, 0.0f, 0.0f};
    const std::size_t count = blockSize;
    for (std::size_t i = 0; i < count; ++i)
    {
        const Lanes x{leftHrir[i], rightHrir[i], 0.0f, 0.0f};
        const Lanes low = lb0 * x + lb1 * lx1 + lb2 * lx2 - la1 * ly1 - la2 * ly2;
        lx2 = lx1;
        lx1 = x;
        ly2 = ly1;
        ly1 = low;
        const Lanes shelved = nb0 * low + nb1 * nx1 + nb2 * nx2 - na1 * ny1 - na2 * ny2;
        nx2 = nx1;
        nx1 = low;
        ny2 = ny1;
        ny1 = shelved;
        leftFiltered[i] = shelved[0];
        rightFiltered[i] = shelved[1];
    }
    left.nearField.x1 = nx1[0];
    left.nearField.x2 = nx2[0];
    left.nearField.y1 = ny1[0];
    left.nearField.y2 = ny2[0];
    right.nearField.x1 = nx1[1];
    right.nearField.x2 = nx2[1];
    right.nearField.y1 = ny1[1];
    right.nearField.y2 = ny2[1];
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
