#include "audio/resampling/PolyphaseResampler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <numbers>
#include <numeric>

namespace qv::orvela::audio
{

namespace
{
// More phases than this would make the coefficient table large for no audible gain: such ratios
// (odd or fractional host rates) are approximated instead, off by far less than a clock's drift.
constexpr std::uint64_t maxPhases = 1024;
constexpr double stopBandDb = 120.0;
// The pass band ends at this fraction of the lower Nyquist frequency, the stop band begins at it.
constexpr double passBandEnd = 0.91;

struct Ratio
{
    std::uint64_t up;
    std::uint64_t down;
};

bool isWhole(double rate)
{
    return std::fabs(rate - std::round(rate)) < 1e-9;
}

// The closest fraction to outRate / inRate whose numerator stays within maxPhases.
Ratio approximateRatio(double inRate, double outRate)
{
    if (isWhole(inRate) && isWhole(outRate))
    {
        const auto in = static_cast<std::uint64_t>(std::llround(inRate));
        const auto out = static_cast<std::uint64_t>(std::llround(outRate));
        const std::uint64_t divisor = std::gcd(in, out);
        if (out / divisor <= maxPhases)
            return {out / divisor, in / divisor};
    }
    const double target = outRate / inRate;
    std::uint64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double x = target;
    Ratio best{std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::llround(target))), 1};
    for (int i = 0; i < 64; ++i)
    {
        const auto a = static_cast<std::uint64_t>(std::floor(x));
        const std::uint64_t p2 = a * p1 + p0;
        const std::uint64_t q2 = a * q1 + q0;
        if (p2 > maxPhases)
            break;
        best = {p2, q2};
        const double fraction = x - std::floor(x);
        if (fraction < 1e-12)
            break;
        x = 1.0 / fraction;
        p0 = p1, q0 = q1, p1 = p2, q1 = q2;
    }
    return best;
}

double besselI0(double x)
{
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 64 && term > 1e-20 * sum; ++k)
    {
        const double half = x / (2.0 * k);
        term *= half * half;
        sum += term;
    }
    return sum;
}
} // namespace

PolyphaseResampler::PolyphaseResampler(double inRate, double outRate, std::size_t maxInputFrames)
    : maxInput(maxInputFrames)
{
    assert(inRate > 0.0 && outRate > 0.0 && maxInputFrames > 0);
    const Ratio ratio = approximateRatio(inRate, outRate);
    up = ratio.up;
    down = ratio.down;
    designFilter(inRate, outRate);
    maxOutput = static_cast<std::size_t>(maxInput * up / down) + 2;
    history.assign(2 * halfTaps + maxInput + 1, 0.0f);
    reset();
}

void PolyphaseResampler::designFilter(double inRate, double outRate)
{
    const double lowerNyquist = 0.5 * std::min(inRate, outRate);
    const double cutoff = 0.5 * (1.0 + passBandEnd) * lowerNyquist / inRate; // cycles per input frame
    const double transition = 2.0 * std::numbers::pi * (1.0 - passBandEnd) * lowerNyquist / inRate;
    const double length = (stopBandDb - 7.95) / (2.285 * transition);
    // Each output may step over down / up input frames; the filter must always reach past that.
    halfTaps = std::max<std::size_t>(static_cast<std::size_t>(std::ceil(length / 2.0)), down / up + 2);
    tapsPerPhase = 2 * halfTaps + 1;
    const double beta = 0.1102 * (stopBandDb - 8.7);
    const double centre = static_cast<double>(halfTaps * up);
    const double normaliser = besselI0(beta);

    coefficients.assign(up * tapsPerPhase, 0.0f);
    for (std::uint64_t phase = 0; phase < up; ++phase)
    {
        float* row = coefficients.data() + phase * tapsPerPhase;
        double sum = 0.0;
        std::vector<double> taps(tapsPerPhase, 0.0);
        for (std::size_t j = 0; j < tapsPerPhase; ++j)
        {
            // Tap j of the row weighs input frame (centre frame - halfTaps + j).
            const double k = static_cast<double>(phase) + static_cast<double>(2 * halfTaps - j) * up;
            if (k > 2.0 * centre)
                continue;
            const double t = (k - centre) / static_cast<double>(up); // input frames from the output's time
            const double argument = 2.0 * cutoff * t;
            const double sinc =
                argument == 0.0 ? 1.0 : std::sin(std::numbers::pi * argument) / (std::numbers::pi * argument);
            const double r = (k - centre) / centre;
            taps[j] = sinc * besselI0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / normaliser;
            sum += taps[j];
        }
        // Each phase passes DC at exactly unity, so no phase-dependent ripple reaches the output.
        for (std::size_t j = 0; j < tapsPerPhase; ++j)
            row[j] = static_cast<float>(taps[j] / sum);
    }
}

void PolyphaseResampler::reset() noexcept
{
    // The frames before the first input count as silence.
    std::fill(history.begin(), history.end(), 0.0f);
    historyCount = halfTaps;
    historyStart = -static_cast<std::int64_t>(halfTaps);
    nextCentre = 0;
    nextPhase = 0;
}

float PolyphaseResampler::outputAt(std::uint64_t phase, std::int64_t centreFrame) const noexcept
{
    const float* row = coefficients.data() + phase * tapsPerPhase;
    const float* frames = history.data() + (centreFrame - static_cast<std::int64_t>(halfTaps) - historyStart);
    // Eight independent partial sums let the compiler vectorise the dot product without
    // reordering a single chain of float additions.
    float partial[8] = {};
    std::size_t j = 0;
    for (; j + 8 <= tapsPerPhase; j += 8)
        for (std::size_t lane = 0; lane < 8; ++lane)
            partial[lane] += row[j + lane] * frames[j + lane];
    float sum = 0.0f;
    for (; j < tapsPerPhase; ++j)
        sum += row[j] * frames[j];
    for (float value : partial)
        sum += value;
    return sum;
}

std::size_t PolyphaseResampler::inputFramesFor(std::size_t outputFrames) const noexcept
{
    if (outputFrames == 0)
        return 0;
    // The last of those outputs is centred on this input frame and reaches halfTaps beyond it.
    const std::uint64_t steps = nextPhase + (outputFrames - 1) * down;
    const std::int64_t lastCentre = nextCentre + static_cast<std::int64_t>(steps / up);
    const std::int64_t needed = lastCentre + static_cast<std::int64_t>(halfTaps) + 1;
    const std::int64_t end = historyStart + static_cast<std::int64_t>(historyCount);
    return needed > end ? static_cast<std::size_t>(needed - end) : 0;
}

std::size_t PolyphaseResampler::process(const float* in, std::size_t frames, float* out) noexcept
{
    frames = std::min(frames, maxInput);
    std::memcpy(history.data() + historyCount, in, frames * sizeof(float));
    historyCount += frames;
    const std::int64_t end = historyStart + static_cast<std::int64_t>(historyCount);

    std::size_t produced = 0;
    while (nextCentre + static_cast<std::int64_t>(halfTaps) < end)
    {
        out[produced++] = outputAt(nextPhase, nextCentre);
        nextPhase += down;
        nextCentre += static_cast<std::int64_t>(nextPhase / up);
        nextPhase %= up;
    }

    // Keep only the frames that later outputs still reach.
    const auto keepFrom = std::min(nextCentre - static_cast<std::int64_t>(halfTaps), end);
    const auto dropped = static_cast<std::size_t>(std::max<std::int64_t>(0, keepFrom - historyStart));
    std::memmove(history.data(), history.data() + dropped, (historyCount - dropped) * sizeof(float));
    historyCount -= dropped;
    historyStart += static_cast<std::int64_t>(dropped);
    return produced;
}

} // namespace qv::orvela::audio
