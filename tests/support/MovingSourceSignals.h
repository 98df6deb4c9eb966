#pragma once

// The sounds and measures with which a moving source's treble is held against a static source's
// in the renderer's tests, shared with the program that prints the same figures for a person to
// read, so that both measure alike.

#include "core/rendering/RenderPosition.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace qv::testing
{
/** The offline renderer's block and rate. */
constexpr std::size_t kTrebleBlock = 256;
constexpr double kTrebleRate = 48000.0;

/** A source at x metres to the right of the head and y metres ahead of it, on the ears' level. */
inline orvela::core::RenderPosition placedAt(double x, double y)
{
    double azimuth = std::atan2(x, y) * 180.0 / std::numbers::pi;
    if (azimuth < 0.0)
        azimuth += 360.0;
    return {static_cast<float>(azimuth), 0.0f, static_cast<float>(std::hypot(x, y))};
}

/** The third octave around 16 kHz as equal tones on the bins of a 256-frame period (14.25 to
    17.8 kHz), with Schroeder's phases so that the sum stays near its mean level: every block of a
    static render has the same level. */
inline std::vector<float> trebleMultitone(std::size_t frames)
{
    std::vector<float> period(kTrebleBlock, 0.0f);
    constexpr std::size_t firstBin = 76, lastBin = 95;
    constexpr double tones = lastBin - firstBin + 1;
    for (std::size_t k = firstBin; k <= lastBin; ++k)
    {
        const double phase = std::numbers::pi * static_cast<double>((k - firstBin) * (k - firstBin)) / tones;
        for (std::size_t i = 0; i < kTrebleBlock; ++i)
            period[i] += static_cast<float>(
                0.05 * std::cos(2.0 * std::numbers::pi * static_cast<double>(k * i) / kTrebleBlock + phase));
    }
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = period[i % kTrebleBlock];
    return samples;
}

/** A sine that fades in and out over 0.1 s, so that neither end adds treble of its own. */
inline std::vector<float> fadedSine(double hz, std::size_t frames)
{
    std::vector<float> samples(frames);
    const double fadeFrames = 0.1 * kTrebleRate;
    for (std::size_t i = 0; i < frames; ++i)
    {
        const double fromEnd = std::min(static_cast<double>(i), static_cast<double>(frames - 1 - i));
        const double fade = fromEnd >= fadeFrames ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * fromEnd / fadeFrames);
        samples[i] = static_cast<float>(0.5 * fade *
                                        std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kTrebleRate));
    }
    return samples;
}

/** The channel through an eighth-order Butterworth high-pass at 3 kHz (124 dB down at 500 Hz), in
    double precision so that the filter's own rounding lies far below what it looks for. */
inline std::vector<double> above3kHz(const std::vector<float>& channel)
{
    const double w = std::tan(std::numbers::pi * 3000.0 / kTrebleRate);
    std::vector<double> x(channel.begin(), channel.end());
    for (const double q : {0.50979558, 0.60134489, 0.89997622, 2.5629154})
    {
        // The bilinear transform of s^2 / (s^2 + s / q + 1), prewarped to 3 kHz.
        const double norm = 1.0 / (1.0 + w / q + w * w);
        const double b0 = norm, b1 = -2.0 * norm, b2 = norm;
        const double a1 = 2.0 * (w * w - 1.0) * norm, a2 = (1.0 - w / q + w * w) * norm;
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (double& sample : x)
        {
            const double y = b0 * sample + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = sample;
            y2 = y1;
            y1 = y;
            sample = y;
        }
    }
    return x;
}

/** The level in dB of the block of 256 samples that starts at samples. */
template <typename Sample>
double blockLevelDb(const Sample* samples)
{
    double sum = 1e-30;
    for (std::size_t i = 0; i < kTrebleBlock; ++i)
        sum += static_cast<double>(samples[i]) * static_cast<double>(samples[i]);
    return 10.0 * std::log10(sum / kTrebleBlock);
}
} // namespace qv::testing
