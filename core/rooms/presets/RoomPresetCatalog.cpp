/*
 * Builds a room preset by chained lookups: the preset index gives a size and a material index, and
 * the material index gives the acoustics. A miss in one table ends the chain with an empty result,
 * so no preset comes back half filled.
 */
#include "core/rooms/presets/RoomPresetCatalog.h"

#include "core/factory/IFactory.h"

#include <utility>

namespace qv::orvela::core
{

// The factory is used only during construction; no reference to it is kept.
RoomPresetCatalog::RoomPresetCatalog(IFactory& factory)
    : RoomPresetCatalog(factory.createRoomSizePresetCatalog(), factory.createRoomPresetMaterialCatalog(),
                        factory.createWallMaterialCatalog())
{
}

RoomPresetCatalog::RoomPresetCatalog(std::unique_ptr<IRoomSizePresetCatalog> sizeCatalog,
                                     std::unique_ptr<IRoomPresetMaterialCatalog> presetMaterialCatalog,
                                     std::unique_ptr<IWallMaterialCatalog> materialCatalog)
    : sizes(std::move(sizeCatalog)),
      presetMaterials(std::move(presetMaterialCatalog)),
      materials(std::move(materialCatalog))
{
}

std::optional<RoomPreset> RoomPresetCatalog::getPreset(int preset)
{
    const auto size = sizes->getSize(preset);
    if (!size)
        return std::nullopt;
    const auto material = presetMaterials->getMaterial(preset);
    if (!material)
        return std::nullopt;
    const auto acoustics = materials->getAcoustics(*material);
    if (!acoustics)
        return std::nullopt;
    return RoomPreset{*size, *acoustics};
}

} // namespace qv::orvela::core
