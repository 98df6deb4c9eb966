#pragma once

// The measured set read again from its SOFA file, the compiled-in set as the program looks it up,
// and the spectral measures the tests compare them by.

#include "MeasuredHrirSet.h"
#include "Spectrum.h"

#include "dsp/factory/Factory.h"
#include "dsp/hrtf/HrtfDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <string>
#include <vector>

namespace qv::hrirtables::testing
{

using Spectrum = std::vector<std::complex<double>>;

/** Samples per analysed response; every response and render compared is at most this long. */
inline constexpr std::size_t analysisSize = 1024;
inline constexpr double sampleRate = 48000.0;

/** The measured set, read once per test program. */
inline const MeasuredHrirSet& measured()
{
    static const MeasuredHrirSet set = []
    {
        MeasuredHrirSet loaded;
        std::string error;
        EXPECT_TRUE(loadMeasuredHrirSet(ORVELA_HRIR_SOFA, loaded, error)) << error;
        return loaded;
    }();
    return set;
}

/** The time-aligned compiled-in set, built once (its hull is costly). */
inline dsp::HrtfDatabase& compiledIn()
{
    static dsp::Factory factory;
    static dsp::HrtfDatabase database(sampleRate, dsp::HrtfDatasetKind::TimeAligned, factory);
    return database;
}

/** The spectrum of a response zero-padded to the analysis size. */
template <typename Sample>
Spectrum spectrumOf(const Sample* response, std::size_t length)
{
    Spectrum bins(analysisSize, 0.0);
    for (std::size_t i = 0; i < length && i < analysisSize; ++i)
        bins[i] = static_cast<double>(response[i]);
    fourierTransform(bins, false);
    return bins;
}

/** Energy in dB of the band around centreHz that spans bandOctaves octaves (1 for an octave,
    1/3 for a third-octave). */
inline double bandLevel(const Spectrum& bins, double centreHz, double bandOctaves = 1.0)
{
    const double halfWidth = std::pow(2.0, bandOctaves / 2.0);
    double energy = 1e-30;
    for (std::size_t k = 0; k <= analysisSize / 2; ++k)
    {
        const double hz = sampleRate * static_cast<double>(k) / analysisSize;
        if (hz >= centreHz / halfWidth && hz < centreHz * halfWidth)
            energy += std::norm(bins[k]);
    }
    return 10.0 * std::log10(energy);
}

/** How far the right ear lags the left (samples, to 1/32), from their correlation below 1.5 kHz,
    where the ears' delay is what the listener hears as the interaural time difference. */
inline double interauralLag(const Spectrum& left, const Spectrum& right)
{
    auto correlationAt = [&](double lag)
    {
        double sum = 0.0;
        for (std::size_t k = 0; sampleRate * static_cast<double>(k) / analysisSize < 1500.0; ++k)
            sum += (right[k] * std::conj(left[k]) *
                    std::polar(1.0, 2.0 * std::numbers::pi * static_cast<double>(k) * lag / analysisSize))
                       .real();
        return sum;
    };
    double best = 0.0;
    double bestValue = correlationAt(0.0);
    for (double lag = -64.0; lag <= 64.0; lag += 0.25)
        if (const double value = correlationAt(lag); value > bestValue)
        {
            bestValue = value;
            best = lag;
        }
    const double centre = best;
    for (double lag = centre - 0.25; lag <= centre + 0.25; lag += 1.0 / 32.0)
        if (const double value = correlationAt(lag); value > bestValue)
        {
            bestValue = value;
            best = lag;
        }
    return best;
}

} // namespace qv::hrirtables::testing
