#pragma once

#include <optional>

namespace qv::orvela::core
{

/** Which wall material belongs to each room-size preset. */
class IRoomPresetMaterialCatalog
{
public:
    virtual ~IRoomPresetMaterialCatalog() = default;

    /** The material index of presets 0 to 12; empty for any other index. */
    virtual std::optional<int> getMaterial(int preset) = 0;
};

} // namespace qv::orvela::core
