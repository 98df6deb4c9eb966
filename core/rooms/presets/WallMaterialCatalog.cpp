#include "core/rooms/presets/WallMaterialCatalog.h"

#include <array>

namespace qv::orvela::core
{
namespace
{

// Absorption, HF damping, scattering and RT60 in seconds, in the order the room editor lists
// the materials.
constexpr std::array<RoomAcoustics, WallMaterialCatalog::customMaterial> kMaterials = {{
    {0.05f, 0.1f, 0.1f, 4.0f},   // Concrete
    {0.04f, 0.15f, 0.4f, 3.5f},  // Brick
    {0.05f, 0.05f, 0.05f, 3.0f}, // Glass
    {0.15f, 0.3f, 0.3f, 1.8f},   // Wood
    {0.4f, 0.7f, 0.2f, 0.8f},    // Carpet
    {0.5f, 0.8f, 0.3f, 0.6f},    // Curtain
    {0.85f, 0.9f, 0.25f, 0.3f},  // Acoustic Foam
}};

} // namespace

std::optional<RoomAcoustics> WallMaterialCatalog::getAcoustics(int material)
{
    if (material < 0 || material >= customMaterial)
        return std::nullopt;
    return kMaterials[static_cast<std::size_t>(material)];
}

int WallMaterialCatalog::findMaterial(const RoomAcoustics& acoustics)
{
    // Exact comparison on purpose: a value nudged by a slider step is no longer the material.
    for (int material = 0; material < customMaterial; ++material)
        if (kMaterials[static_cast<std::size_t>(material)] == acoustics)
            return material;
    return customMaterial;
}

} // namespace qv::orvela::core
