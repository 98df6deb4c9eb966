/*
 * Reshapes short real responses through their spectra: one routine rebuilds a response with
 * minimum phase, another shifts it by a fractional number of samples. Both copy the input into a
 * zero-padded complex buffer, transform it forward, edit the bins, transform back and keep the
 * real parts. The inverse carries the whole 1/N scaling, so a forward and inverse pair with
 * unedited bins restores the input up to rounding.
 */
#include "Spectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace qv::hrirtables
{

void fourierTransform(std::vector<std::complex<double>>& values, bool inverse)
{
    const std::size_t n = values.size();
    // j follows i in bit-reversed order by adding one from the top bit downward; for n = 8 it runs
    // 4, 2, 6, 1, 5, 3, 7. Swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i)
    {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(values[i], values[j]);
    }
    const double sign = inverse ? 1.0 : -1.0;
    for (std::size_t size = 2; size <= n; size <<= 1)
    {
        const std::complex<double> step = std::polar(1.0, sign * 2.0 * std::numbers::pi / static_cast<double>(size));
        for (std::size_t start = 0; start < n; start += size)
        {
            std::complex<double> twiddle = 1.0;
            for (std::size_t k = 0; k < size / 2; ++k)
            {
                const std::complex<double> even = values[start + k];
                const std::complex<double> odd = values[start + k + size / 2] * twiddle;
                values[start + k] = even + odd;
                values[start + k + size / 2] = even - odd;
                twiddle *= step;
            }
        }
    }
    if (inverse)
        for (auto& v : values)
            v /= static_cast<double>(n);
}

std::size_t nextPowerOfTwo(std::size_t n)
{
    std::size_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

std::vector<double> minimumPhaseOf(const double* response, std::size_t length, std::size_t fftSize)
{
    std::vector<std::complex<double>> spectrum(fftSize, 0.0);
    for (std::size_t i = 0; i < length && i < fftSize; ++i)
        spectrum[i] = response[i];
    fourierTransform(spectrum, false);
    double loudest = 0.0;
    for (const auto& bin : spectrum)
        loudest = std::max(loudest, std::abs(bin));
    // A floor 120 dB down keeps the logarithm finite in deep notches.
    const double floor = std::max(loudest * 1e-6, 1e-300);
    for (auto& bin : spectrum)
        bin = std::log(std::max(std::abs(bin), floor));
    fourierTransform(spectrum, true); // the real cepstrum
    // Folding the cepstrum's second half onto its first makes it causal, which gives the log
    // spectrum the phase of a minimum-phase response. Entries 0 and fftSize / 2 are their own
    // mirror images, so they stay unscaled.
    for (std::size_t i = 1; i < fftSize / 2; ++i)
    {
        spectrum[i] *= 2.0;
        spectrum[fftSize - i] = 0.0;
    }
    fourierTransform(spectrum, false);
    for (auto& bin : spectrum)
        bin = std::exp(bin);
    fourierTransform(spectrum, true);
    std::vector<double> result(fftSize);
    for (std::size_t i = 0; i < fftSize; ++i)
        result[i] = spectrum[i].real();
    return result;
}

void advanceResponse(const double* in, std::size_t length, double advanceSamples, double* out)
{
    // The shift is circular, so the padding must absorb what wraps: 100 taps give 4 * 128 = 512
    // points, and a whole-sample shift of up to 412 either way brings only zeros into the kept
    // range.
    const std::size_t fftSize = 4 * nextPowerOfTwo(length);
    std::vector<std::complex<double>> spectrum(fftSize, 0.0);
    for (std::size_t i = 0; i < length; ++i)
        spectrum[i] = in[i];
    fourierTransform(spectrum, false);
    for (std::size_t k = 0; k < fftSize; ++k)
    {
        // Signed frequency of bin k; the Nyquist bin keeps only the real part of its shift, so the
        // result stays real.
        const double f =
            k <= fftSize / 2 ? static_cast<double>(k) : static_cast<double>(k) - static_cast<double>(fftSize);
        const double angle = 2.0 * std::numbers::pi * f * advanceSamples / static_cast<double>(fftSize);
        spectrum[k] *= k == fftSize / 2 ? std::complex<double>(std::cos(angle), 0.0) : std::polar(1.0, angle);
    }
    fourierTransform(spectrum, true);
    for (std::size_t i = 0; i < length; ++i)
        out[i] = spectrum[i].real();
}

} // namespace qv::hrirtables
