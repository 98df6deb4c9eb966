#pragma once

#include "core/rooms/presets/IRoomPresetMaterialCatalog.h"

namespace qv::orvela::core
{

/** The wall material of each of the thirteen room-size presets, held in code. Holds no
    state. */
class RoomPresetMaterialCatalog : public IRoomPresetMaterialCatalog
{
public:
    std::optional<int> getMaterial(int preset) override;
};

} // namespace qv::orvela::core
