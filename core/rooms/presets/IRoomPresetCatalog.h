#pragma once

#include "core/rooms/presets/RoomPreset.h"

#include <optional>

namespace qv::orvela::core
{

/** Complete room presets: a preset's size with the acoustics of its wall material. */
class IRoomPresetCatalog
{
public:
    virtual ~IRoomPresetCatalog() = default;

    /** Size and acoustics of presets 0 to 12; empty for any other index. */
    virtual std::optional<RoomPreset> getPreset(int preset) = 0;
};

} // namespace qv::orvela::core
