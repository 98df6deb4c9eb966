#pragma once

#include <cstddef>
#include <vector>

namespace qv::hrirtables
{

/** One direction of the compiled-in tables, in the tables' own convention: azimuth in degrees
    counter-clockwise seen from above (90 is the listener's left), 0 to 359.1; elevation in
    degrees, positive upward. */
struct GridDirection
{
    float azimuthDegrees = 0.0f;
    float elevationDegrees = 0.0f;
};

/** Number of directions in the grid: the two poles and 400 azimuths on each of 22 elevations. */
inline constexpr std::size_t gridDirectionCount = 8802;

/** The grid in table order: the lower pole (elevation -90) first; then the 22 elevations from
    -81 up to 75 degrees, each ring holding azimuths 0, 0.9, 1.8, ... 359.1 in ascending order;
    the upper pole (elevation 90) last. Both poles carry azimuth 0. */
std::vector<GridDirection> makeTargetGrid();

} // namespace qv::hrirtables
