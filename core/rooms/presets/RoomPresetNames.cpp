/*
 * Turns preset and material indices into display names through one bounds-checked lookup that both
 * name tables share.
 */
#include "core/rooms/presets/RoomPresetNames.h"

#include <array>
#include <string_view>

namespace qv::orvela::core
{
namespace
{

constexpr std::string_view kCustom = "Custom";

// In index order; the room editor lists them in this order.
constexpr std::array<std::string_view, 13> kPresetNames = {
    "Booth",      "Car",        "Bathroom", "Bedroom",  "Studio",    "Kitchen", "Small Room",
    "Large Room", "Live Venue", "Church",   "Corridor", "Cathedral", "Station",
};

// The order must match the table in WallMaterialCatalog: index 6 is "Acoustic Foam" in both.
constexpr std::array<std::string_view, 7> kMaterialNames = {
    "Concrete", "Brick", "Glass", "Wood", "Carpet", "Curtain", "Acoustic Foam",
};

// N comes from the table passed in, so the bound follows its length: index 7 reads "Custom" for
// materials but "Large Room" for presets.
template <std::size_t N>
std::string nameAt(const std::array<std::string_view, N>& names, int index)
{
    if (index < 0 || index >= static_cast<int>(N))
        return std::string(kCustom);
    return std::string(names[static_cast<std::size_t>(index)]);
}

} // namespace

std::string getRoomPresetName(int preset)
{
    return nameAt(kPresetNames, preset);
}

std::string getWallMaterialName(int material)
{
    return nameAt(kMaterialNames, material);
}

} // namespace qv::orvela::core
