#pragma once

#include "core/rooms/presets/IWallMaterialCatalog.h"

namespace qv::orvela::core
{

/** The seven wall materials, from "Concrete" to "Acoustic Foam", held in code. Holds no
    state. */
class WallMaterialCatalog : public IWallMaterialCatalog
{
public:
    /** The index that stands for acoustics no material has. */
    static constexpr int customMaterial = 7;

    std::optional<RoomAcoustics> getAcoustics(int material) override;
    int findMaterial(const RoomAcoustics& acoustics) override;
};

} // namespace qv::orvela::core
