#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace qv::uicore
{

/** A pyramid of absolute peaks over one channel of samples, built once per clip, so that the
    largest magnitude of any stretch of a long sound is found in a few dozen look-ups instead of a
    scan of every sample. Results are exact: the same as scanning the stretch sample by sample.
    The summary does not keep the samples; every query is handed the samples it was built from. */
class PeakSummary
{
public:
    /** Samples (or entries of the level below) that one entry of a level covers. */
    static constexpr std::size_t fanOut = 16;

    /** An empty summary; queries scan the samples directly. */
    PeakSummary() = default;

    /** Builds the pyramid over these samples (about a fifteenth of their size in memory). */
    explicit PeakSummary(std::span<const float> samples);

    /** The largest absolute value among samples[begin, end); 0 for an empty range. NaN samples are
        ignored. `samples` must be the span the summary was built from. */
    float maxAbs(std::span<const float> samples, std::size_t begin, std::size_t end) const;

    /** Number of levels above the samples (0 for clips shorter than two entries' worth). */
    std::size_t levelCount() const noexcept { return levels.size(); }

private:
    float scan(std::span<const float> samples, int level, std::size_t begin, std::size_t end) const;

    std::vector<std::vector<float>> levels;
};

} // namespace qv::uicore
