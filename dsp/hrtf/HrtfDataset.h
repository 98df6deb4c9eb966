#pragma once

#include "dsp/hrtf/HrtfDatasetKind.h"

#include <cstddef>

namespace qv::dsp
{

/** One compiled-in HRIR dataset: little-endian 32-bit floats laid out as the azimuth column, the
    elevation column, the ITD column (time-aligned set only), then the left-ear and right-ear
    blocks of 256 taps per direction, direction-major, every part in the same direction order.
    Azimuths run counter-clockwise seen from above (90 is the listener's left), 0 to 359.1;
    elevations -90 to 90. ITDs are in samples at 48 kHz, positive when the left ear is reached
    first. The order of the 8802 directions: the lower pole, then 400 azimuths (0, 0.9, ...
    359.1 degrees) on each of the elevations -81, -75, -64.8, -60, -54, -45, -35.3, -30, -25,
    -17.5, -15, 0, 15, 17.5, 25, 30, 35.3, 45, 54, 60, 64.8 and 75 in that order, then the upper
    pole. */
struct HrtfDataset
{
    /** Number of directions in each compiled-in set. */
    static constexpr std::size_t directionCount = 8802;
    /** Taps per response. */
    static constexpr std::size_t hrirLength = 256;
    /** Byte count of the raw set (two columns and two blocks). */
    static constexpr std::size_t rawBytes = (2 * directionCount + 2 * directionCount * hrirLength) * sizeof(float);
    /** Byte count of the time-aligned set (three columns and two blocks). */
    static constexpr std::size_t timeAlignedBytes = rawBytes + directionCount * sizeof(float);

    /** The first value of the azimuth column. */
    const float* data = nullptr;
    /** The byte count stored beside the data. */
    std::size_t storedBytes = 0;
    /** The byte count the layout requires. */
    std::size_t expectedBytes = 0;
    /** Whether an ITD column follows the elevation column. */
    bool hasItdColumn = false;

    /** The compiled-in set for a kind: TimeAligned selects the time-aligned set, any other value
        the raw set. */
    static HrtfDataset compiledIn(HrtfDatasetKind kind) noexcept;
};

static_assert(HrtfDataset::rawBytes == 18096912);
static_assert(HrtfDataset::timeAlignedBytes == 18132120);

} // namespace qv::dsp
