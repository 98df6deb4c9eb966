#pragma once

// The virtual source computed the slow, obvious way: every input sample meets its own blended
// impulse response in a direct N^2 convolution, and the overlap-add, ramps, delay slew,
// interaural delays and each delayed read's windowed-sinc taps are spelled out sample by sample.
// The processors must match it within float rounding; the benchmark uses it as the baseline.

#include "SignalFixtures.h"
#include "dsp/factory/Factory.h"
#include "dsp/filters/LowPassProcessor.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/hrtf/NearFieldFilterProcessor.h"
#include "dsp/sources/BinauralVirtualSourceProcessor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace qv::dsp::testing
{

/** An ear's delay line: every sample written, and each read's taps worked out on their own. The
    taps of a read at whole delay k and fraction f are the 12-tap Hamming-windowed sinc, scaled
    to sum to 1, at the two sixteenths of a sample around f, blended in a straight line between
    them, over the samples k - 5 to k + 6 before the newest. */
class LiteralSincLine
{
public:
    /** Reads are clamped to [shortestDelay, longest], and a non-finite delay reads at the shortest;
        the longest is the source's ears' unless given. */
    static constexpr float shortestDelay = 5.0f;
    explicit LiteralSincLine(float longest = BinauralSourceControl::maximumDelaySamples) : longestDelay(longest) {}

    void write(float sample) { history.push_back(sample); }

    /** The line read delaySamples behind the newest sample. */
    double read(float delaySamples) const
    {
        float delay = std::isfinite(delaySamples) ? delaySamples : shortestDelay;
        delay = std::clamp(delay, shortestDelay, longestDelay);
        const double whole = std::floor(static_cast<double>(delay));
        const double sixteenths = (static_cast<double>(delay) - whole) * 16.0;
        const double below = std::floor(sixteenths);
        const double along = sixteenths - below;
        const std::array<double, 12> lower = taps(below / 16.0);
        const std::array<double, 12> upper = taps((below + 1.0) / 16.0);
        double sum = 0.0;
        for (int j = -5; j <= 6; ++j)
        {
            const auto k = static_cast<std::size_t>(j + 5);
            const double weight = lower[k] + along * (upper[k] - lower[k]);
            sum += weight * back(static_cast<std::size_t>(static_cast<long>(whole) + j));
        }
        return sum;
    }

private:
    // The taps for the samples j = -5 to 6 after the whole delay, read at fraction f of a sample.
    static std::array<double, 12> taps(double f)
    {
        constexpr double pi = 3.141592653589793;
        std::array<double, 12> weights{};
        double total = 0.0;
        for (int j = -5; j <= 6; ++j)
        {
            const double t = j - f;
            const double sinc = t == 0.0 ? 1.0 : std::sin(pi * t) / (pi * t);
            const double weight = sinc * (0.54 + 0.46 * std::cos(pi * t / 6.0));
            weights[static_cast<std::size_t>(j + 5)] = weight;
            total += weight;
        }
        for (double& weight : weights)
            weight /= total;
        return weights;
    }

    // The sample written samplesBack before the newest, 0 before the first.
    double back(std::size_t samplesBack) const
    {
        return samplesBack < history.size() ? history[history.size() - 1 - samplesBack] : 0.0;
    }

    float longestDelay;
    std::vector<float> history;
};

/** One ear: the per-block algorithm with a time-domain gliding convolution. */
class LiteralEar
{
public:
    explicit LiteralEar(std::size_t blockSize)
        : n(blockSize),
          lowPass(48000.0f, blockSize),
          nearField(48000.0f, blockSize, factory),
          copy(n, 0.0f),
          previous(n, 0.0f),
          current(n, 0.0f),
          blended(n, 0.0f),
          convolved(2 * n - 1, 0.0f),
          tail(2 * n - 1, 0.0f),
          summed(n, 0.0f),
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
            line.write(summed[i]);
            const double delayed = line.read(previousDelay + position * (delay - previousDelay));
            output[i] = static_cast<float>((previousGain + position * (gain - previousGain)) * delayed);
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
    LiteralSincLine line;
    bool initialised = false;
    float previousGain = 0.0f, previousDelay = 0.0f;
    std::vector<float> copy, previous, current, blended, convolved, tail, summed, output;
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
        // The farther ear waits for the interaural difference; a travel delay shorter than the
        // line's shortest, or longer than the farthest image's, counts as that for both ears.
        const float travel =
            std::clamp(current, LiteralSincLine::shortestDelay, BinauralSourceControl::maximumTravelDelaySamples);
        left.hrir = pair.left;
        right.hrir = pair.right;
        left.delay = travel + std::max(-itd, 0.0f);
        right.delay = travel + std::max(itd, 0.0f);
        const float lateral = std::cos(elevation * 3.1415927f / 180.0f) * std::sin(azimuth * 3.1415927f / 180.0f);
        left.nearFieldGain = BinauralVirtualSourceProcessor::nearFieldGain(distance, -lateral);
        right.nearFieldGain = BinauralVirtualSourceProcessor::nearFieldGain(distance, lateral);
        return {&left.process(x), &right.process(x)};
    }

private:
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
    LiteralEar left, right;
};

} // namespace qv::dsp::testing
