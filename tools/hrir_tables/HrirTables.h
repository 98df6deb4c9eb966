#pragma once

#include "MeasuredHrirSet.h"
#include "TargetGrid.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qv::hrirtables
{

/** Taps per response in the compiled-in tables. */
inline constexpr std::size_t tableHrirLength = 256;

/** The two compiled-in datasets as little-endian float arrays, each laid out as: azimuth column,
    elevation column, (time-aligned set only) ITD column, left-ear block, right-ear block; every
    column holds one value per grid direction, every block tableHrirLength taps per direction,
    direction-major, all in grid order. */
struct HrirTables
{
    /** Responses with their onsets: 2 columns and 2 blocks. */
    std::vector<float> raw;
    /** Responses with onsets removed plus the ITD column in samples at 48 kHz, positive when the
        left ear is reached first: 3 columns and 2 blocks. */
    std::vector<float> timeAligned;
};

/** Interpolates the time-aligned measured responses and their onsets onto the grid (blending the
    three measured directions around each grid direction), pads them to tableHrirLength taps, and
    derives the raw responses by delaying each blended response by its blended onset. */
HrirTables buildHrirTables(const MeasuredHrirSet& measured, const std::vector<GridDirection>& grid);

/** Writes the floats little-endian through a temporary file renamed over the target. */
bool writeTable(const std::string& path, const std::vector<float>& values, std::string& error);

} // namespace qv::hrirtables
