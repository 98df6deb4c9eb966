#include "uicore/waveform/PeakSummary.h"

#include <algorithm>
#include <cmath>

namespace qv::uicore
{

namespace
{
// Written as "greater than" so a NaN never wins, exactly like a plain peak scan.
inline float takeLarger(float peak, float candidate) noexcept
{
    return candidate > peak ? candidate : peak;
}

// The largest of `count` values starting at `values`, as absolute values when asked. Four
// running peaks break the dependency chain of a single one; the result is the same.
float blockPeak(const float* values, std::size_t count, bool absolute) noexcept
{
    float peaks[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::size_t j = 0;
    for (; j + 4 <= count; j += 4)
        for (std::size_t lane = 0; lane < 4; ++lane)
            peaks[lane] = takeLarger(peaks[lane], absolute ? std::abs(values[j + lane]) : values[j + lane]);
    for (; j < count; ++j)
        peaks[0] = takeLarger(peaks[0], absolute ? std::abs(values[j]) : values[j]);
    return takeLarger(takeLarger(peaks[0], peaks[1]), takeLarger(peaks[2], peaks[3]));
}

std::vector<float> reduce(std::span<const float> below, bool absolute)
{
    const auto fan = PeakSummary::fanOut;
    std::vector<float> level((below.size() + fan - 1) / fan, 0.0f);
    for (std::size_t e = 0; e < level.size(); ++e)
    {
        const auto begin = e * fan;
        level[e] = blockPeak(below.data() + begin, std::min(below.size(), begin + fan) - begin, absolute);
    }
    return level;
}
} // namespace

PeakSummary::PeakSummary(std::span<const float> samples)
{
    // Stop once a level would hold a single entry: a query never needs it.
    if (samples.size() < 2 * fanOut)
        return;
    levels.push_back(reduce(samples, true));
    while (levels.back().size() >= 2 * fanOut)
        levels.push_back(reduce(levels.back(), false));
}

float PeakSummary::scan(std::span<const float> samples, int level, std::size_t begin, std::size_t end) const
{
    float peak = 0.0f;
    if (level < 0)
    {
        for (auto j = begin; j < end; ++j)
            peak = takeLarger(peak, std::abs(samples[j]));
        return peak;
    }
    const auto& entries = levels[static_cast<std::size_t>(level)];
    for (auto j = begin; j < end; ++j)
        peak = takeLarger(peak, entries[j]);
    return peak;
}

float PeakSummary::maxAbs(std::span<const float> samples, std::size_t begin, std::size_t end) const
{
    end = std::min(end, samples.size());
    float peak = 0.0f;
    int level = -1; // -1 stands for the samples themselves
    // Climb while whole blocks of the next level fit inside the range; the ragged ends are read at
    // the current level, so each level costs at most 2 * fanOut reads.
    while (begin < end)
    {
        const bool hasNext = static_cast<std::size_t>(level + 1) < levels.size();
        const auto up = (begin + fanOut - 1) / fanOut * fanOut;
        const auto down = end / fanOut * fanOut;
        if (!hasNext || up >= down)
            return takeLarger(peak, scan(samples, level, begin, end));
        peak = takeLarger(peak, scan(samples, level, begin, up));
        peak = takeLarger(peak, scan(samples, level, down, end));
        begin = up / fanOut;
        end = down / fanOut;
        ++level;
    }
    return peak;
}

} // namespace qv::uicore
