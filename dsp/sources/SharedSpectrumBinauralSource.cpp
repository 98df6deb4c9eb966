#include "dsp/sources/SharedSpectrumBinauralSource.h"

#include "dsp/hrtf/FrequencyDomainKernels.h"
#include "dsp/sources/VirtualSourceProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qv::dsp
{
namespace
{
constexpr float sampleRate = 48000.0f;
constexpr float millisecondsPerSample = 0.020833334f;
// The same longest delay as the live form's ears, so that both clamp a delay alike.
const float maximumDelaySamples =
    static_cast<float>(static_cast<double>(sampleRate) * VirtualSourceProcessor::maximumDelaySeconds);
// A power of two above the longest delay plus the cubic read's three neighbours, so ring
// positions wrap with a mask; the extra length is never read.
const std::size_t ringLength = spectral::nextPowerOfTwo(static_cast<std::size_t>(std::ceil(maximumDelaySamples)) + 3);
// The ring is stored with copies of its last two samples before its start and of its first
// sample after its end, so that a cubic read around any position finds its four samples side by
// side without masking each one.
constexpr std::size_t guardBefore = 2;
constexpr std::size_t guardAfter = 1;
// Each ear's line rounded up to whole cache lines, so that lines side by side in shared memory
// never share one.
constexpr std::size_t floatsPerCacheLine = 16;
const std::size_t ringFloatsPerEar =
    (guardBefore + ringLength + guardAfter + floatsPerCacheLine - 1) / floatsPerCacheLine * floatsPerCacheLine;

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

SharedSpectrumBinauralSource::SharedSpectrumBinauralSource(std::size_t blockSize_)
    : BinauralSourceControl(blockSize_),
      blockSize(blockSize_)
{
    const std::size_t bins = spectral::nextPowerOfTwo(blockSize_) + 1;
    for (Ear* ear : {&left, &right})
    {
        for (AlignedFloatBuffer* spectrum : {&ear->oldRe, &ear->oldIm, &ear->newRe, &ear->newIm})
            spectrum->resize(bins);
        ear->tail.assign(blockSize_, 0.0f);
    }
}

void SharedSpectrumBinauralSource::accumulate(IHrtfDatabase& hrtf, const WeightedBlockSpectra& input,
                                              BinauralSourceWorkspace& workspace, float* leftSum, float* rightSum)
{
    // The ears' responses go straight into the padded buffers and are filtered there in place
    // (each sample is read before it is written); their upper halves stay zero, as only the
    // first blockSize samples are ever written.
    const BlockSettings block = nextBlock(hrtf, workspace.padded.data(), workspace.paddedRight.data());
    const auto take = [&block](Ear& ear, const EarSettings& settings)
    {
        ear.delaySamples = settings.delaySamples;
        ear.nearFieldGain = settings.nearFieldGain;
        ear.gain = block.earGain;
        ear.cutoffHz = block.cutoffHz;
    };
    take(left, block.left);
    take(right, block.right);

    filterResponses(block.left.hrir, block.right.hrir, workspace.padded.data(), workspace.paddedRight.data());
    // Both lines read the same travel delay unless a fast change of the interaural difference is
    // passing through them: then the right ear reads where the left ear's smooth pass worked out.
    const bool sameReads = left.initialised == right.initialised && left.writePosition == right.writePosition &&
                           left.delaySamples == right.delaySamples &&
                           left.previousDelaySamples == right.previousDelaySamples;
    const bool leftPlanned = processEar(left, workspace.padded.data(), input, workspace, leftSum, false);
    processEar(right, workspace.paddedRight.data(), input, workspace, rightSum, sameReads && leftPlanned);
}

std::size_t SharedSpectrumBinauralSource::delayLineFloats() noexcept
{
    return 2 * ringFloatsPerEar;
}

void SharedSpectrumBinauralSource::useDelayLineMemory(float* zeroed) noexcept
{
    if (left.initialised || right.initialised)
        return; // the lines in use keep their history
    left.ring = zeroed;
    right.ring = zeroed + ringFloatsPerEar;
}

bool SharedSpectrumBinauralSource::processEar(Ear& ear, float* filtered, const WeightedBlockSpectra& input,
                                              BinauralSourceWorkspace& workspace, float* sum, bool readsPlanned)
{
    workspace.fft.forward(filtered, ear.newRe.data(), ear.newIm.data());

    if (!ear.initialised)
    {
        // The first block has nothing to glide from.
        std::copy_n(ear.newRe.data(), ear.newRe.size(), ear.oldRe.data());
        std::copy_n(ear.newIm.data(), ear.newIm.size(), ear.oldIm.data());
        ear.previousGain = ear.gain;
        ear.previousDelaySamples = ear.delaySamples;
        if (ear.ring == nullptr)
        {
            ear.ownedRing.assign(ringFloatsPerEar, 0.0f);
            ear.ring = ear.ownedRing.data();
        }
        ear.initialised = true;
    }
    convolve(ear, input, workspace);
    const bool planned = delayAndAdd(ear, workspace, sum, readsPlanned);

    ear.previousGain = ear.gain;
    ear.previousDelaySamples = ear.delaySamples;
    std::swap(ear.oldRe, ear.newRe);
    std::swap(ear.oldIm, ear.newIm);
    return planned;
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

bool SharedSpectrumBinauralSource::delayAndAdd(Ear& ear, BinauralSourceWorkspace& workspace, float* sum,
                                               bool readsPlanned) const noexcept
{
    // Writing the whole block first reads the same samples as writing one and reading one:
    // a read never reaches a sample newer than its own.
    float* ring = ear.ring + guardBefore;
    const std::size_t mask = ringLength - 1;
    const std::size_t first = ear.writePosition;
    // At most two stretches: up to the ring's end, and the rest from its start.
    const std::size_t beforeEnd = std::min(blockSize, ringLength - first);
    std::copy_n(workspace.convolved.data(), beforeEnd, ring + first);
    std::copy_n(workspace.convolved.data() + beforeEnd, blockSize - beforeEnd, ring);
    ear.writePosition = (first + blockSize) & mask;
    ring[-2] = ring[ringLength - 2];
    ring[-1] = ring[ringLength - 1];
    ring[ringLength] = ring[0];
    if (delayAndAddSmoothly(ear, first, workspace, sum, readsPlanned))
        return true;

    // Locals, so that the stores into sum cannot force the ear's settings to be reloaded.
    const float* ramp = workspace.ramp.data();
    const float* reading = ring;
    float* __restrict out = sum;
    const float fromDelay = ear.previousDelaySamples;
    const float delayStep = ear.delaySamples - ear.previousDelaySamples;
    const float fromGain = ear.previousGain;
    const float gainStep = ear.gain - ear.previousGain;
    const float samplesPerMs = sampleRate / 1000.0f;
    const std::size_t count = blockSize;
    for (std::size_t i = 0; i < count; ++i)
    {
        // The same ramp and unit round trip as the delay line the virtual source feeds.
        const float position = ramp[i];
        const float delayMs = (fromDelay + position * delayStep) * millisecondsPerSample;
        float delay = samplesPerMs * delayMs;
        if (!std::isfinite(delay))
            delay = 0.0f;
        delay = std::clamp(delay, 0.0f, maximumDelaySamples);
        // Four-point Catmull-Rom read around the sample written k samples before this one.
        const std::size_t k = static_cast<std::size_t>(delay);
        const float t = delay - static_cast<float>(k);
        const std::size_t at = first + i - k; // wraps through the mask
        const float ym1 = reading[(at + (k == 0 ? 0 : 1)) & mask];
        const float y0 = reading[at & mask];
        const float y1 = reading[(at - 1) & mask];
        const float y2 = reading[(at - 2) & mask];
        const float c1 = 0.5f * (y1 - ym1);
        const float c2 = ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2;
        const float c3 = 1.5f * (y0 - y1) + 0.5f * (y2 - ym1);
        const float delayed = ((c3 * t + c2) * t + c1) * t + y0;

        out[i] += (fromGain + position * gainStep) * delayed;
    }
    return false;
}

bool SharedSpectrumBinauralSource::planReads(const Ear& ear, std::size_t first,
                                             BinauralSourceWorkspace& workspace) const noexcept
{
    // The usual block: every delay finite, at least one sample and within the line. The delay
    // is monotonic along the block, so its two ends tell. Then the per-sample checks go, and the
    // arithmetic runs in vectorisable passes around the one gathering pass.
    const float* ramp = workspace.ramp.data();
    const float fromDelay = ear.previousDelaySamples;
    const float delayStep = ear.delaySamples - ear.previousDelaySamples;
    const float samplesPerMs = sampleRate / 1000.0f;
    const std::size_t count = blockSize;
    const auto delayAt = [&](std::size_t i)
    { return samplesPerMs * ((fromDelay + ramp[i] * delayStep) * millisecondsPerSample); };
    const float firstDelay = delayAt(0);
    const float lastDelay = delayAt(count - 1);
    if (!std::isfinite(firstDelay) || !std::isfinite(lastDelay))
        return false;
    if (std::min(firstDelay, lastDelay) < 1.0f || std::max(firstDelay, lastDelay) > maximumDelaySamples)
        return false;

    std::int32_t* __restrict index = workspace.readIndex.data();
    float* __restrict fraction = workspace.readFraction.data();
    // Unsigned, so that going below zero wraps as the mask expects.
    const auto start = static_cast<std::uint32_t>(first);
    const auto ringMask = static_cast<std::uint32_t>(ringLength - 1);
    for (std::size_t i = 0; i < count; ++i)
    {
        const float delay = samplesPerMs * ((fromDelay + ramp[i] * delayStep) * millisecondsPerSample);
        const auto k = static_cast<std::int32_t>(delay);
        fraction[i] = delay - static_cast<float>(k);
        index[i] = static_cast<std::int32_t>((start + static_cast<std::uint32_t>(i) - static_cast<std::uint32_t>(k)) &
                                             ringMask);
    }
    return true;
}

bool SharedSpectrumBinauralSource::delayAndAddSmoothly(const Ear& ear, std::size_t first,
                                                       BinauralSourceWorkspace& workspace, float* sum,
                                                       bool readsPlanned) const noexcept
{
    if (!readsPlanned && !planReads(ear, first, workspace))
        return false;
    const float* ramp = workspace.ramp.data();
    const std::int32_t* index = workspace.readIndex.data();
    const float* fraction = workspace.readFraction.data();
    const std::size_t count = blockSize;

    const float* ring = ear.ring + guardBefore;
    // The four neighbours lie side by side in the ring (oldest first), so each read is one copy
    // of four floats instead of four loads and stores.
    float* __restrict neighbours = workspace.neighbours.data();
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(neighbours + 4 * i, ring + index[i] - 2, 4 * sizeof(float));

    float* __restrict out = sum;
    const float fromGain = ear.previousGain;
    const float gainStep = ear.gain - ear.previousGain;
    for (std::size_t i = 0; i < count; ++i)
    {
        const float y2 = neighbours[4 * i], y1 = neighbours[4 * i + 1];
        const float y0 = neighbours[4 * i + 2], ym1 = neighbours[4 * i + 3];
        const float t = fraction[i];
        const float c1 = 0.5f * (y1 - ym1);
        const float c2 = ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2;
        const float c3 = 1.5f * (y0 - y1) + 0.5f * (y2 - ym1);
        const float delayed = ((c3 * t + c2) * t + c1) * t + y0;
        out[i] += (fromGain + ramp[i] * gainStep) * delayed;
    }
    return true;
}

} // namespace qv::dsp
