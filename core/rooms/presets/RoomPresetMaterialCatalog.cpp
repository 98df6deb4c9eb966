#include "core/rooms/presets/RoomPresetMaterialCatalog.h"

#include <array>

namespace qv::orvela::core
{
namespace
{

// Material index per room-size preset, in preset order.
constexpr std::array<int, 13> kMaterialOfPreset = {
    6, // Booth: Acoustic Foam
    5, // Car: Curtain
    2, // Bathroom: Glass
    4, // Bedroom: Carpet
    6, // Studio: Acoustic Foam
    3, // Kitchen: Wood
    4, // Small Room: Carpet
    3, // Large Room: Wood
    1, // Live Venue: Brick
    1, // Church: Brick
    0, // Corridor: Concrete
    0, // Cathedral: Concrete
    2, // Station: Glass
};

} // namespace

std::optional<int> RoomPresetMaterialCatalog::getMaterial(int preset)
{
    if (preset < 0 || preset >= static_cast<int>(kMaterialOfPreset.size()))
        return std::nullopt;
    return kMaterialOfPreset[static_cast<std::size_t>(preset)];
}

} // namespace qv::orvela::core
