#pragma once

#include "core/rooms/presets/IRoomSizePresetCatalog.h"

namespace qv::orvela::core
{

/** The thirteen room sizes, from "Booth" to "Station", held in code. Holds no state. */
class RoomSizePresetCatalog : public IRoomSizePresetCatalog
{
public:
    /** The index that stands for a size no preset has. */
    static constexpr int customPreset = 13;

    std::optional<Vec3> getSize(int preset) override;
    int findPreset(const Vec3& sizeMetres) override;
};

} // namespace qv::orvela::core
