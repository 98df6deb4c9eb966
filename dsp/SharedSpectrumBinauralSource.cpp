#include "dsp/SharedSpectrumBinauralSource.h"

#include "dsp/FrequencyDomainKernels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv::dsp
{
namespace
{
constexpr float pi = 3.1415927f;
constexpr float sampleRate = 48000.0f;
constexpr float speedOfSoundMetresPerSecond = 343.0f;
constexpr float maximumItdSamples = 64.0f;
constexpr float closestDistanceMetres = 0.3f;
constexpr float millisecondsPerSample = 0.020833334f;
// Four times a 30 m room at 343 m/s plus the largest ITD.
constexpr double maximumDelaySeconds = 0.351208333;
const float maximumDelaySamples = static_cast<float>(static_cast<double>(sampleRate) * maximumDelaySeconds);
// A power of two above the longest delay plus the cubic read's three neighbours, so ring
// positions wrap with a mask; the extra length is never read.
const std::size_t ringLength = spectral::nextPowerOfTwo(static_cast<std::size_t>(std::ceil(maximumDelaySamples)) + 3);
// The ring is stored with copies of its last two samples before its start and of its first
// sample after its end, so that a cubic read around any position finds its four samples side by
// side without masking each one.
constexpr std::size_t guardBefore = 2;
constexpr std::size_t guardAfter = 1;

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

float nearFieldGain(float distanceMetres, float lateral) noexcept
{
    const float d = std::max(distanceMetres, closestDistanceMetres);
    const float l = std::clamp(lateral, -1.0f, 1.0f);
    // The distance to an ear 0.0875 m from the head's centre (0.0875 squared, twice 0.0875).
    const float toEar = std::sqrt(d * d + 0.0076562497f - 0.175f * d * l);
    return toEar < 1e-6f ? 1.0f : d / toEar;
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
    : blockSize(blockSize_), maximumDelayStepSamples(static_cast<float>(blockSize_))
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
    const HrirPair hrirs = hrtf.lookup(azimuthDegrees, elevationDegrees);
    slewDelay();
    // A positive difference means the left ear hears the source first, so the right ear waits.
    const float itd = std::clamp(hrirs.itdSamples, -maximumItdSamples, maximumItdSamples);
    left.delaySamples = currentDelaySamples + std::max(-itd, 0.0f);
    right.delaySamples = currentDelaySamples + std::max(itd, 0.0f);
    const float degreesToRadians = pi / 180.0f;
    const float lateral = std::cos(elevationDegrees * degreesToRadians) * std::sin(azimuthDegrees * degreesToRadians);
    left.nearFieldGain = nearFieldGain(distanceMetres, -lateral);
    right.nearFieldGain = nearFieldGain(distanceMetres, lateral);

    processEar(left, hrirs.left, input, workspace, leftSum);
    processEar(right, hrirs.right, input, workspace, rightSum);
}

void SharedSpectrumBinauralSource::processEar(Ear& ear, const float* hrir, const WeightedBlockSpectra& input,
                                              BinauralSourceWorkspace& workspace, float* sum)
{
    // The padded buffer's upper half stays zero: only its first blockSize samples are written.
    float* padded = workspace.padded.data();
    filterResponse(ear, hrir, padded);
    workspace.fft.forward(padded, ear.newRe.data(), ear.newIm.data());

    if (!ear.initialised)
    {
        // The first block has nothing to glide from.
        std::copy_n(ear.newRe.data(), ear.newRe.size(), ear.oldRe.data());
        std::copy_n(ear.newIm.data(), ear.newIm.size(), ear.oldIm.data());
        ear.previousGain = ear.gain;
        ear.previousDelaySamples = ear.delaySamples;
        ear.ring.assign(guardBefore + ringLength + guardAfter, 0.0f);
        ear.initialised = true;
    }
    convolve(ear, input, workspace);
    delayAndAdd(ear, workspace, sum);

    ear.previousGain = ear.gain;
    ear.previousDelaySamples = ear.delaySamples;
    std::swap(ear.oldRe, ear.newRe);
    std::swap(ear.oldIm, ear.newIm);
}

void SharedSpectrumBinauralSource::filterResponse(Ear& ear, const float* hrir, float* filtered) const noexcept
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
    // Both sections in one pass: the shelf's recursion runs alongside the low-pass's instead of
    // after it. The low-pass starts from rest for every response; the shelf carries its memory.
    // Coefficients in locals: the stores into filtered could otherwise alias them, and every
    // sample would reload all ten.
    const BiquadCoefficients l = ear.lowPass.coefficients;
    const BiquadCoefficients n = ear.nearField.coefficients;
    float lx1 = 0.0f, lx2 = 0.0f, ly1 = 0.0f, ly2 = 0.0f;
    float nx1 = ear.nearField.x1, nx2 = ear.nearField.x2, ny1 = ear.nearField.y1, ny2 = ear.nearField.y2;
    const std::size_t count = blockSize;
    for (std::size_t i = 0; i < count; ++i)
    {
        const float x = hrir[i];
        const float low = l.b0 * x + l.b1 * lx1 + l.b2 * lx2 - l.a1 * ly1 - l.a2 * ly2;
        lx2 = lx1;
        lx1 = x;
        ly2 = ly1;
        ly1 = low;
        const float shelved = n.b0 * low + n.b1 * nx1 + n.b2 * nx2 - n.a1 * ny1 - n.a2 * ny2;
        nx2 = nx1;
        nx1 = low;
        ny2 = ny1;
        ny1 = shelved;
        filtered[i] = shelved;
    }
    ear.nearField.x1 = nx1;
    ear.nearField.x2 = nx2;
    ear.nearField.y1 = ny1;
    ear.nearField.y2 = ny2;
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

void SharedSpectrumBinauralSource::delayAndAdd(Ear& ear, BinauralSourceWorkspace& workspace, float* sum) const noexcept
{
    // Writing the whole block first reads the same samples as writing one and reading one:
    // a read never reaches a sample newer than its own.
    float* ring = ear.ring.data() + guardBefore;
    const std::size_t mask = ringLength - 1;
    const std::size_t first = ear.writePosition;
    for (std::size_t i = 0; i < blockSize; ++i)
        ring[(first + i) & mask] = workspace.convolved[i];
    ear.writePosition = (first + blockSize) & mask;
    ring[-2] = ring[ringLength - 2];
    ring[-1] = ring[ringLength - 1];
    ring[ringLength] = ring[0];
    if (delayAndAddSmoothly(ear, first, workspace, sum))
        return;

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
}

bool SharedSpectrumBinauralSource::delayAndAddSmoothly(const Ear& ear, std::size_t first,
                                                        BinauralSourceWorkspace& workspace, float* sum) const noexcept
{
    // The usual block: every delay finite, at least one sample and within the line. The delay
    // is monotonic along the block, so its two ends tell. Then the per-sample checks go, and the
    // arithmetic runs in vectorisable passes around the one gathering pass.
    const float* ramp = workspace.ramp.data();
    const float fromDelay = ear.previousDelaySamples;
    const float delayStep = ear.delaySamples - ear.previousDelaySamples;
    const float samplesPerMs = sampleRate / 1000.0f;
    const std::size_t count = blockSize;
    const auto delayAt = [&](std::size_t i) { return samplesPerMs * ((fromDelay + ramp[i] * delayStep) * millisecondsPerSample); };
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
        index[i] = static_cast<std::int32_t>((start + static_cast<std::uint32_t>(i) - static_cast<std::uint32_t>(k)) & ringMask);
    }

    const float* ring = ear.ring.data() + guardBefore;
    float* __restrict after = workspace.neighbourAfter.data();
    float* __restrict centre = workspace.neighbourCentre.data();
    float* __restrict before = workspace.neighbourBefore.data();
    float* __restrict twoBefore = workspace.neighbourTwoBefore.data();
    for (std::size_t i = 0; i < count; ++i)
    {
        const float* p = ring + index[i];
        after[i] = p[1];
        centre[i] = p[0];
        before[i] = p[-1];
        twoBefore[i] = p[-2];
    }

    float* __restrict out = sum;
    const float fromGain = ear.previousGain;
    const float gainStep = ear.gain - ear.previousGain;
    for (std::size_t i = 0; i < count; ++i)
    {
        const float ym1 = after[i], y0 = centre[i], y1 = before[i], y2 = twoBefore[i];
        const float t = fraction[i];
        const float c1 = 0.5f * (y1 - ym1);
        const float c2 = ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2;
        const float c3 = 1.5f * (y0 - y1) + 0.5f * (y2 - ym1);
        const float delayed = ((c3 * t + c2) * t + c1) * t + y0;
        out[i] += (fromGain + ramp[i] * gainStep) * delayed;
    }
    return true;
}

void SharedSpectrumBinauralSource::slewDelay() noexcept
{
    if (!initialised)
    {
        currentDelaySamples = targetDelaySamples;
        initialised = true;
        return;
    }
    currentDelaySamples +=
        std::clamp(targetDelaySamples - currentDelaySamples, -maximumDelayStepSamples, maximumDelayStepSamples);
}

void SharedSpectrumBinauralSource::setAzimuth(float value) noexcept
{
    azimuthDegrees = value;
}

void SharedSpectrumBinauralSource::setElevation(float value) noexcept
{
    elevationDegrees = value;
}

void SharedSpectrumBinauralSource::setGain(float value) noexcept
{
    gain = value;
    updateEarGains();
}

void SharedSpectrumBinauralSource::setDistance(float value) noexcept
{
    distanceMetres = value;
    updateEarGains();
    updateCutoff();
}

void SharedSpectrumBinauralSource::setDelay(float value) noexcept
{
    targetDelaySamples = value;
}

void SharedSpectrumBinauralSource::setCutoffLimit(float value) noexcept
{
    cutoffLimitHz = value;
    updateCutoff();
}

void SharedSpectrumBinauralSource::setDoppler(float amount) noexcept
{
    const float metresPerSecond = 2.0f * std::pow(171.5f, std::clamp(amount, 0.0f, 1.0f));
    maximumDelayStepSamples = metresPerSecond / speedOfSoundMetresPerSecond * static_cast<float>(blockSize);
}

void SharedSpectrumBinauralSource::updateEarGains() noexcept
{
    const float earGain = gain / std::max(distanceMetres, closestDistanceMetres);
    left.gain = earGain;
    right.gain = earGain;
}

void SharedSpectrumBinauralSource::updateCutoff() noexcept
{
    // Air absorbs the highs more the farther the sound travels.
    float fc = std::clamp(20000.0f * std::exp(-0.05f * std::max(distanceMetres, 0.0f)), 1000.0f, 24000.0f);
    if (cutoffLimitHz > 0.0f)
        fc = std::min(fc, cutoffLimitHz);
    left.cutoffHz = fc;
    right.cutoffHz = fc;
}

} // namespace qv::dsp
