#pragma once

#include "core/rooms/presets/IRoomPresetCatalog.h"
#include "core/rooms/presets/IRoomPresetMaterialCatalog.h"
#include "core/rooms/presets/IRoomSizePresetCatalog.h"
#include "core/rooms/presets/IWallMaterialCatalog.h"

#include <memory>

namespace qv::orvela::core
{

class IFactory;

/** Joins the size, preset-material and wall-material catalogs into complete room presets: what
    a new room and the room editor's preset menu start from. */
class RoomPresetCatalog : public IRoomPresetCatalog
{
public:
    /** A catalog over the three tables, made through the factory. */
    explicit RoomPresetCatalog(IFactory& factory);

    /** A catalog over the given tables. */
    RoomPresetCatalog(std::unique_ptr<IRoomSizePresetCatalog> sizes,
                      std::unique_ptr<IRoomPresetMaterialCatalog> presetMaterials,
                      std::unique_ptr<IWallMaterialCatalog> materials);

    std::optional<RoomPreset> getPreset(int preset) override;

private:
    std::unique_ptr<IRoomSizePresetCatalog> sizes;
    std::unique_ptr<IRoomPresetMaterialCatalog> presetMaterials;
    std::unique_ptr<IWallMaterialCatalog> materials;
};

} // namespace qv::orvela::core
