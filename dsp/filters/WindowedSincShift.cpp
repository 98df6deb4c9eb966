#include "dsp/filters/WindowedSincShift.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>

namespace qv::dsp
{
namespace
{
constexpr int width = static_cast<int>(WindowedSincShift::halfWidth);
constexpr int tapCount = 2 * width;
// Far beyond any response; keeps the whole samples from overflowing.
constexpr double longestDelaySamples = 1.0e6;
// Outputs summed side by side in one vector, and outputs per staged chunk of input.
using Lanes = float __attribute__((vector_size(16)));
constexpr std::ptrdiff_t lanes = 4;
constexpr std::size_t chunk = 256;

std::size_t soundingLength(const float* in, std::size_t length) noexcept
{
    // Eight at a time while all eight are zero, then one at a time.
    std::size_t sounding = length;
    while (sounding >= 8)
    {
        bool silent = true;
        for (std::size_t i = sounding - 8; i < sounding; ++i)
            silent &= in[i] == 0.0f;
        if (!silent)
            break;
        sounding -= 8;
    }
    while (sounding > 0 && in[sounding - 1] == 0.0f)
        --sounding;
    return sounding;
}

// What the taps' formula takes from each tap's place alone: tap k weighs the input sample
// j = width - k before the one at the whole delay, at t = j - fraction from the delayed point.
struct TapPlaces
{
    std::array<float, tapCount> j{};
    std::array<float, tapCount> sign{};   // sin(pi t) = sign sin(pi fraction)
    std::array<float, tapCount> cosine{}; // cos(pi j / width)
    std::array<float, tapCount> sine{};   // sin(pi j / width)
};

const TapPlaces& tapPlaces()
{
    static const TapPlaces places = []
    {
        TapPlaces p;
        for (int k = 0; k < tapCount; ++k)
        {
            const int j = width - k;
            const double angle = std::numbers::pi * static_cast<double>(j) / width;
            const auto i = static_cast<std::size_t>(k);
            p.j[i] = static_cast<float>(j);
            p.sign[i] = j % 2 == 0 ? -1.0f : 1.0f;
            p.cosine[i] = static_cast<float>(std::cos(angle));
            p.sine[i] = static_cast<float>(std::sin(angle));
        }
        return p;
    }();
    return places;
}

// staged[t] = in[from + t] for t below count, zero where from + t lies outside [0, sounding).
void stage(const float* in, std::ptrdiff_t sounding, std::ptrdiff_t from, std::ptrdiff_t count, float* staged) noexcept
{
    const std::ptrdiff_t copyFrom = std::clamp<std::ptrdiff_t>(from, 0, sounding);
    const std::ptrdiff_t copyTo = std::clamp<std::ptrdiff_t>(from + count, copyFrom, sounding);
    std::fill(staged, staged + count, 0.0f);
    std::copy(in + copyFrom, in + copyTo, staged + (copyFrom - from));
}

// out[i] = sum over k of taps[k] * window[i + k] for i below count, four outputs at a time in
// one vector; window holds count + tapCount + lanes samples, so the last four may overrun count.
void sumTaps(const Lanes* taps, const float* window, std::ptrdiff_t count, float* out) noexcept
{
    for (std::ptrdiff_t i = 0; i < count; i += lanes)
    {
        Lanes sum{};
        for (int k = 0; k < tapCount; ++k)
        {
            Lanes x;
            std::memcpy(&x, window + i + k, sizeof x);
            sum += taps[k] * x;
        }
        if (count - i >= lanes)
            std::memcpy(out + i, &sum, sizeof sum);
        else
            for (std::ptrdiff_t j = 0; j < count - i; ++j)
                out[i + j] = sum[j];
    }
}
} // namespace

WindowedSincShift::WindowedSincShift(float delaySamples) noexcept
{
    const double delay = delaySamples > 0.0f ? std::min(static_cast<double>(delaySamples), longestDelaySamples) : 0.0;
    const double wholeSamples = std::floor(delay);
    whole = static_cast<std::size_t>(wholeSamples);
    const double fraction = delay - wholeSamples;
    fractional = fraction > 0.0;
    if (!fractional)
        return;

    // Each tap is sinc(t) times a Hamming window over (-width, width), t = j - fraction. Both
    // need only the sine and cosine of pi fraction / width: the window's cosine splits into the
    // tap's own angle and the fraction's, and sin(pi t) is +-sin(pi fraction), which three
    // doublings of that angle give.
    const double angle = std::numbers::pi * fraction / width;
    double s = std::sin(angle), c = std::cos(angle);
    const auto windowSin = static_cast<float>(s), windowCos = static_cast<float>(c);
    for (int doubling = 0; doubling < 3; ++doubling)
    {
        const double s2 = 2.0 * s * c;
        c = c * c - s * s;
        s = s2;
    }
    const auto sinPiFraction = static_cast<float>(s / std::numbers::pi);
    const auto f = static_cast<float>(fraction);
    const TapPlaces& places = tapPlaces();
    for (std::size_t k = 0; k < taps.size(); ++k)
    {
        const float t = places.j[k] - f; // never 0: the fraction lies in (0, 1)
        const float window = 0.54f + 0.46f * (places.cosine[k] * windowCos + places.sine[k] * windowSin);
        taps[k] = places.sign[k] * sinPiFraction / t * window;
    }
}

void WindowedSincShift::apply(const float* in, float* out, std::size_t length) const noexcept
{
    const std::size_t lead = std::min(whole, length);
    if (!fractional)
    {
        std::fill_n(out, lead, 0.0f);
        std::copy_n(in, length - lead, out + lead);
        return;
    }
    // Only up to the last sample that sounds: a measured response ends in a stretch of zeros,
    // often half its length, which no tap needs to visit.
    const std::size_t sounding = soundingLength(in, length);
    const auto p = static_cast<std::ptrdiff_t>(whole);
    const auto size = static_cast<std::ptrdiff_t>(length);
    const std::ptrdiff_t begin = std::clamp<std::ptrdiff_t>(p - (width - 1), 0, size);
    const std::ptrdiff_t end =
        std::clamp<std::ptrdiff_t>(p + static_cast<std::ptrdiff_t>(sounding) + width, begin, size);
    std::fill(out, out + begin, 0.0f);
    std::fill(out + end, out + size, 0.0f);

    Lanes spread[tapCount];
    for (std::size_t k = 0; k < taps.size(); ++k)
        spread[k] = Lanes{taps[k], taps[k], taps[k], taps[k]};
    // out[n] = sum over k of taps[k] * in[n - whole - width + k]. Chunk by chunk, what the chunk
    // reads is staged with zeros outside the sounding samples, so the sums need no bounds check.
    std::array<float, chunk + tapCount + lanes> staged;
    for (std::ptrdiff_t first = begin; first < end; first += static_cast<std::ptrdiff_t>(chunk))
    {
        const std::ptrdiff_t count = std::min(end - first, static_cast<std::ptrdiff_t>(chunk));
        stage(in, static_cast<std::ptrdiff_t>(sounding), first - p - width, count + tapCount + lanes, staged.data());
        sumTaps(spread, staged.data(), count, out + first);
    }
}

} // namespace qv::dsp
