#pragma once

// The virtual source computed the slow, obvious way: every input sample meets its own blended
// impulse response in a direct N^2 convolution, and the overlap-add, ramps, delay slew,
// interaural delays and the sub-sample shift of the responses are spelled out sample by sample.
// The processors must match it within float rounding; the benchmark uses it as the baseline.

#include "SignalFixtures.h"
#include "dsp/factory/Factory.h"
#include "dsp/filters/DelayLineProcessor.h"
#include "dsp/filters/LowPassProcessor.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/hrtf/NearFieldFilterProcessor.h"
#include "dsp/sources/BinauralVirtualSourceProcessor.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

namespace qv::dsp::testing
{

/** One ear: the per-block algorithm with a time-domain gliding convolution. */
class LiteralEar
{
public:
    explicit LiteralEar(std::size_t blockSize)
        : n(blockSize),
          lowPass(48000.0f, blockSize),
          nearField(48000.0f, blockSize, factory),
          delayLine(48000.0f, std::chrono::duration<double>(0.351208333)),
          copy(n, 0.0f),
          previous(n, 0.0f),
          current(n, 0.0f),
          blended(n, 0.0f),
          convolved(2 * n - 1, 0.0f),
          tail(2 * n - 1, 0.0f),
          summed(n, 0.0f),
          delays(n, 0.0f),
          output(n, 0.0f)
    {
    }

    /** Settings for the next block, as the processor's setters store them. */
    const float* hrir = nullptr;
    float gain = 0.0f, delay = 0.0f, cutoff = 0.0f, nearFieldGain = 1.0f;

    const std::vector<float>& process(const float* x)
    {
        filterResponse();
        if (!initialised)
        {
            previous = current;
            previousGain = gain;
            previousDelay = delay;
            initialised = true;
        }
        glidingConvolution(x);
        for (std::size_t i = 0; i < n; ++i)
            summed[i] = convolved[i] + (n + i < tail.size() ? tail[n + i] : 0.0f);
        tail = convolved;
        for (std::size_t i = 0; i < n; ++i)
        {
            const float position = static_cast<float>(i) / static_cast<float>(n);
            delays[i] = (previousDelay + position * (delay - previousDelay)) * 0.020833334f;
        }
        BufferView view;
        view.channels = {summed.data(), delays.data()};
        view.numChannels = 2;
        view.numFrames = n;
        const float* delayed = delayLine.process(view).channels[0];
        for (std::size_t i = 0; i < n; ++i)
        {
            const float position = static_cast<float>(i) / static_cast<float>(n);
            output[i] = (previousGain + position * (gain - previousGain)) * delayed[i];
        }
        previousGain = gain;
        previousDelay = delay;
        previous.swap(current);
        return output;
    }

private:
    void filterResponse()
    {
        std::copy_n(hrir, n, copy.begin());
        lowPass.setCutoff(cutoff);
        const BufferView low = lowPass.process(makeMonoView(copy.data(), n));
        nearField.setGain(nearFieldGain);
        const BufferView shelved = nearField.process(low);
        std::copy_n(shelved.channels[0], n, current.begin());
    }

    void glidingConvolution(const float* x)
    {
        std::fill(convolved.begin(), convolved.end(), 0.0f);
        for (std::size_t i = 0; i < n; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(n - 1);
            for (std::size_t j = 0; j < n; ++j)
                blended[j] = (1.0f - t) * previous[j] + t * current[j];
            for (std::size_t j = 0; j < n; ++j)
                convolved[i + j] += x[i] * blended[j];
        }
    }

    Factory factory;
    std::size_t n;
    LowPassProcessor lowPass;
    NearFieldFilterProcessor nearField;
    DelayLineProcessor delayLine;
    bool initialised = false;
    float previousGain = 0.0f, previousDelay = 0.0f;
    std::vector<float> copy, previous, current, blended, convolved, tail, summed, delays, output;
};

/** Both ears from a direction, distance and delay, with the nearer ear given the bass lift. */
class LiteralBinauralSource
{
public:
    explicit LiteralBinauralSource(IHrtfDatabase& database)
        : hrtf(database),
          length(database.lookup(0.0f, 0.0f).length),
          maximumStep(static_cast<float>(length)),
          left(length),
          right(length)
    {
    }

    float azimuth = 0.0f, elevation = 0.0f, targetDelay = 0.0f;

    void setGain(float value)
    {
        gain = value;
        applyGain();
    }
    void setDistance(float metres)
    {
        distance = metres;
        applyGain();
        applyCutoff();
    }
    void setCutoffLimit(float hz)
    {
        cutoffLimit = hz;
        applyCutoff();
    }
    void setDoppler(float amount)
    {
        maximumStep = 2.0f * std::pow(171.5f, std::clamp(amount, 0.0f, 1.0f)) / 343.0f * static_cast<float>(length);
    }

    std::array<const std::vector<float>*, 2> process(const float* x)
    {
        const HrirPair pair = hrtf.lookup(azimuth, elevation);
        current = initialised ? current + std::clamp(targetDelay - current, -maximumStep, maximumStep) : targetDelay;
        initialised = true;
        const float itd = std::clamp(pair.itdSamples, -64.0f, 64.0f);
        // Each ear's share of the interaural difference goes into its response, which follows it
        // by at most 1/8 sample a block (the first block at once) and moves 8 samples later; the
        // delay reads 8 samples earlier and carries what the response has not caught up with.
        shiftShare(left, leftShare, pair.left, std::max(-itd, 0.0f), leftResponse);
        shiftShare(right, rightShare, pair.right, std::max(itd, 0.0f), rightResponse);
        sharesInitialised = true;
        const float lateral = std::cos(elevation * 3.1415927f / 180.0f) * std::sin(azimuth * 3.1415927f / 180.0f);
        left.nearFieldGain = BinauralVirtualSourceProcessor::nearFieldGain(distance, -lateral);
        right.nearFieldGain = BinauralVirtualSourceProcessor::nearFieldGain(distance, lateral);
        return {&left.process(x), &right.process(x)};
    }

private:
    void shiftShare(LiteralEar& ear, float& responseShare, const float* hrir, float share,
                    std::vector<float>& shifted) const
    {
        responseShare = sharesInitialised ? std::clamp(share, responseShare - 0.125f, responseShare + 0.125f) : share;
        shifted = windowedSincShifted(hrir, length, 8.0 + static_cast<double>(responseShare));
        ear.hrir = shifted.data();
        ear.delay = current - 8.0f + (share - responseShare);
    }

    void applyGain() { left.gain = right.gain = gain / std::max(distance, 0.3f); }
    void applyCutoff()
    {
        const float fc = std::clamp(20000.0f * std::exp(-0.05f * std::max(distance, 0.0f)), 1000.0f, 24000.0f);
        left.cutoff = right.cutoff = cutoffLimit > 0.0f ? std::min(fc, cutoffLimit) : fc;
    }

    IHrtfDatabase& hrtf;
    std::size_t length;
    float gain = 1.0f, distance = 1.0f, cutoffLimit = 0.0f, current = 0.0f, maximumStep;
    bool initialised = false;
    float leftShare = 0.0f, rightShare = 0.0f;
    bool sharesInitialised = false;
    std::vector<float> leftResponse, rightResponse;
    LiteralEar left, right;
};

} // namespace qv::dsp::testing
