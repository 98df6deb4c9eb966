#pragma once

#include "uicore/PeakSummary.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::orvela
{
/** The trim editor's decoded sound: the whole of one file, one vector of floats per channel at the
    file's own rate, with a peak summary per channel built once when the file is read. The zoomed
    waveform and the navigator both read from it, so a sound is decoded once per path however often
    the view scrolls or zooms. readOverview gives a wide range as a fixed number of peaks taken from
    the summary, so a view of a long sound never copies or rescans millions of samples.
    A plain value object; message thread only. */
class SoundfileCache
{
public:
    /** Values per channel the trim editor's views are given for a wide range: enough for the
        peaks of views up to 4000 px wide, few enough to cost a millisecond or two. */
    static constexpr std::size_t viewPoints = 8192;

    /** Frames first..last (last excluded) of a file of some length. */
    struct FrameRange
    {
        std::int64_t first = 0;
        std::int64_t last = 0;
    };

    /** Holds the file at path: true at once when it already does; otherwise empties itself and
        reads the file whole with the framework's basic formats. A file that does not open, has no
        channel or no frame, or cannot be held in memory leaves the cache empty: false. */
    bool load(const std::string& path);

    /** Forgets the file: empty path, no channels. */
    void clear();

    /** Every channel's samples from start to end (fractions of the file, either order), as
        frameRangeOf picks them; no channel when the file cannot be loaded. */
    std::vector<std::vector<float>> readRange(const std::string& path, float start, float end);

    /** The same range as readRange in at most maxPoints values per channel: the samples themselves
        when the range holds no more frames than that, otherwise, for each of maxPoints equal shares
        of the range, the largest magnitude in it. No channel when the file cannot be loaded. */
    std::vector<std::vector<float>> readOverview(const std::string& path, float start, float end,
                                                 std::size_t maxPoints);

    /** The path of the file held; empty when none. */
    const std::string& getPath() const noexcept { return path; }

    /** Number of channels held (0 when empty). */
    std::size_t getNumChannels() const noexcept { return channels.size(); }

    /** Number of frames held (0 when empty). */
    std::int64_t getNumFrames() const noexcept;

    /** The frames that the fractions start and end pick in a file of frames frames: lo and hi are
        the smaller and larger fraction, each clamped to 0..1 (a NaN counts as 0); first = n x lo
        and last = n x hi rounded down, in 64-bit arithmetic so that long files are exact; a range
        narrower than a frame gets one frame, unless it lies at the very end. Always
        0 <= first <= last <= frames. */
    static FrameRange frameRangeOf(std::int64_t frames, float start, float end) noexcept;

private:
    std::vector<std::vector<float>> computeOverview(FrameRange range, std::int64_t points) const;

    std::string path;
    std::vector<std::vector<float>> channels;
    std::vector<uicore::PeakSummary> peaks;
    // The last overview made, kept because the navigator and the waveform ask for the same one
    // whenever the whole sound is shown.
    FrameRange overviewRange;
    std::int64_t overviewPoints = 0;
    std::vector<std::vector<float>> overview;
};
} // namespace qv::orvela
