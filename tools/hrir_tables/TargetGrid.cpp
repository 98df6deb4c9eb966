/*
 * Builds the fixed list of directions, walking the rings from low to high between two single pole
 * entries.
 */
#include "TargetGrid.h"

#include <array>

namespace qv::hrirtables
{

std::vector<GridDirection> makeTargetGrid()
{
    constexpr std::array<float, 22> ringElevations{-81.0f, -75.0f, -64.8f, -60.0f, -54.0f, -45.0f, -35.3f, -30.0f,
                                                   -25.0f, -17.5f, -15.0f, 0.0f,   15.0f,  17.5f,  25.0f,  30.0f,
                                                   35.3f,  45.0f,  54.0f,  60.0f,  64.8f,  75.0f};
    constexpr int azimuthsPerRing = 400;

    std::vector<GridDirection> grid;
    grid.reserve(gridDirectionCount);
    grid.push_back({0.0f, -90.0f});
    // An entry's index follows from this order: ring r, step k lands at 1 + 400 * r + k, so
    // azimuth 0.9 at elevation -75 is entry 402.
    for (float elevation : ringElevations)
        for (int k = 0; k < azimuthsPerRing; ++k)
            grid.push_back({static_cast<float>(k * 360.0 / azimuthsPerRing), elevation});
    grid.push_back({0.0f, 90.0f});
    return grid;
}

} // namespace qv::hrirtables
