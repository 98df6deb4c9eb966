#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <random>
#include <vector>

namespace qv::dsp::testing
{

/** Uniform noise in [-1, 1) from a fixed seed, so every run sees the same signal. */
inline std::vector<float> makeNoise(std::size_t length, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    std::vector<float> samples(length);
    for (float& sample : samples)
        sample = distribution(generator);
    return samples;
}

/** Noise with an exponential decay, shaped like a room response. */
inline std::vector<float> makeDecayingResponse(std::size_t length, unsigned seed)
{
    std::vector<float> response = makeNoise(length, seed);
    for (std::size_t i = 0; i < length; ++i)
        response[i] *= std::exp(-3.0f * static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(length, 1)));
    return response;
}

/** The first outputLength samples of the linear convolution, summed in double precision. */
inline std::vector<double> directConvolution(const std::vector<float>& signal, const std::vector<float>& response,
                                             std::size_t outputLength)
{
    std::vector<double> output(outputLength, 0.0);
    for (std::size_t n = 0; n < outputLength; ++n)
    {
        const std::size_t firstTap = n + 1 > signal.size() ? n + 1 - signal.size() : 0;
        const std::size_t lastTap = std::min(response.size(), n + 1);
        double sum = 0.0;
        for (std::size_t k = firstTap; k < lastTap; ++k)
            sum += static_cast<double>(response[k]) * signal[n - k];
        output[n] = sum;
    }
    return output;
}

/** Largest absolute difference between two sequences over the length of the first. */
template <typename A, typename B>
double maxAbsDifference(const std::vector<A>& a, const std::vector<B>& b)
{
    double worst = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::abs(static_cast<double>(a[i]) - static_cast<double>(b[i])));
    return worst;
}

/** Largest absolute value. */
template <typename T>
double peakOf(const std::vector<T>& samples)
{
    double peak = 0.0;
    for (T sample : samples)
        peak = std::max(peak, std::abs(static_cast<double>(sample)));
    return peak;
}

/** The sum of the samples against a complex tone of the given frequency at 48 kHz: a response's
    gain and phase at that frequency. */
template <typename T>
std::complex<double> toneResponse(const std::vector<T>& samples, double frequencyHz)
{
    constexpr double pi = 3.141592653589793;
    std::complex<double> sum = 0.0;
    for (std::size_t n = 0; n < samples.size(); ++n)
        sum += static_cast<double>(samples[n]) *
               std::polar(1.0, -2.0 * pi * frequencyHz * static_cast<double>(n) / 48000.0);
    return sum;
}

/** How many samples later than in reference the sound of reference lies in signal: the lag of
    the largest cross-correlation of the stretch of reference around its peak (the peak and
    before to after) with the whole of signal, negative when signal has it earlier. */
inline long bestLag(const std::vector<float>& signal, const std::vector<float>& reference, std::size_t before = 128,
                    std::size_t after = 256)
{
    std::size_t peak = 0;
    for (std::size_t i = 0; i < reference.size(); ++i)
        if (std::abs(reference[i]) > std::abs(reference[peak]))
            peak = i;
    const std::size_t first = peak > before ? peak - before : 0;
    const std::size_t end = std::min(peak + after, reference.size());
    long best = 0;
    double most = -1.0;
    for (long lag = -static_cast<long>(first); lag + static_cast<long>(end) <= static_cast<long>(signal.size()); ++lag)
    {
        double sum = 0.0;
        for (std::size_t i = first; i < end; ++i)
            sum += static_cast<double>(reference[i]) * signal[static_cast<std::size_t>(static_cast<long>(i) + lag)];
        if (sum > most)
        {
            most = sum;
            best = lag;
        }
    }
    return best;
}

} // namespace qv::dsp::testing
