#pragma once

#include "core/model/RoomAcoustics.h"

#include <optional>

namespace qv::orvela::core
{

/** The wall materials offered in the room editor, materials 0 to 6; index 7 stands for custom
    acoustics. */
class IWallMaterialCatalog
{
public:
    virtual ~IWallMaterialCatalog() = default;

    /** The acoustic values of materials 0 to 6; empty for any other index. */
    virtual std::optional<RoomAcoustics> getAcoustics(int material) = 0;

    /** The first material whose four values equal acoustics exactly; 7 when none does. */
    virtual int findMaterial(const RoomAcoustics& acoustics) = 0;
};

} // namespace qv::orvela::core
