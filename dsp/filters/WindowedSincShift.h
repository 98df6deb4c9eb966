#pragma once

#include <array>
#include <cstddef>

namespace qv::dsp
{

/** Delays a short response, such as one block of a head-related response, by any number of
    samples: whole samples by moving it, the fraction with a Hamming-windowed sinc of 16 taps.
    Up to 18 kHz the fraction costs at most 0.04 dB and is met within 0.002 samples, where the
    four-point read of a delay line loses up to 3.3 dB at 16 kHz half-way between samples. It
    takes a whole response at once and cuts what moves past its end, so it suits responses that
    end in silence; for a stream use a DelayLineProcessor. */
class WindowedSincShift
{
public:
    /** Taps on each side of the interpolated point. A delay of at least halfWidth - 1 samples
        keeps every tap within the response, so nothing of its first samples is lost. */
    static constexpr std::size_t halfWidth = 8;

    /** Prepares the taps for a delay of delaySamples (negative or non-finite counts as 0). */
    explicit WindowedSincShift(float delaySamples) noexcept;

    /** Writes length samples of in delayed into out, reading in only within [0, length) (zero
        elsewhere). in and out must not overlap. Allocates nothing. */
    void apply(const float* in, float* out, std::size_t length) const noexcept;

private:
    std::size_t whole = 0;   // the delay's whole samples
    bool fractional = false; // false: a plain move by whole samples
    // out[n] = sum over k of taps[k] * in[n - whole - halfWidth + k].
    std::array<float, 2 * halfWidth> taps{};
};

} // namespace qv::dsp
