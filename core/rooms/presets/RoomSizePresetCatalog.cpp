#include "core/rooms/presets/RoomSizePresetCatalog.h"

#include <array>

namespace qv::orvela::core
{
namespace
{

// Width, height and depth in metres, in the order the room editor lists the presets.
constexpr std::array<Vec3, RoomSizePresetCatalog::customPreset> kSizes = {{
    {1.5f, 2.2f, 1.5f},    // Booth
    {1.8f, 1.2f, 3.0f},    // Car
    {2.0f, 2.4f, 2.5f},    // Bathroom
    {3.0f, 2.4f, 3.2f},    // Bedroom
    {6.0f, 3.0f, 5.0f},    // Studio
    {4.0f, 2.5f, 3.5f},    // Kitchen
    {3.5f, 2.4f, 4.0f},    // Small Room
    {10.0f, 3.5f, 8.0f},   // Large Room
    {20.0f, 8.0f, 25.0f},  // Live Venue
    {15.0f, 12.0f, 25.0f}, // Church
    {2.0f, 2.6f, 20.0f},   // Corridor
    {25.0f, 22.0f, 30.0f}, // Cathedral
    {30.0f, 15.0f, 28.0f}, // Station
}};

} // namespace

std::optional<Vec3> RoomSizePresetCatalog::getSize(int preset)
{
    if (preset < 0 || preset >= customPreset)
        return std::nullopt;
    return kSizes[static_cast<std::size_t>(preset)];
}

int RoomSizePresetCatalog::findPreset(const Vec3& sizeMetres)
{
    // Exact comparison on purpose: a size nudged by a slider step is no longer the preset.
    for (int preset = 0; preset < customPreset; ++preset)
        if (kSizes[static_cast<std::size_t>(preset)] == sizeMetres)
            return preset;
    return customPreset;
}

} // namespace qv::orvela::core
