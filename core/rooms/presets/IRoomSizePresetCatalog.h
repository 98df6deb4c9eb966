#pragma once

#include "core/model/Vec3.h"

#include <optional>

namespace qv::orvela::core
{

/** The typical room sizes offered in the room editor, presets 0 to 12; index 13 stands for a
    custom size. */
class IRoomSizePresetCatalog
{
public:
    virtual ~IRoomSizePresetCatalog() = default;

    /** Width, height and depth in metres of presets 0 to 12; empty for any other index. */
    virtual std::optional<Vec3> getSize(int preset) = 0;

    /** The first preset whose three dimensions equal sizeMetres exactly; 13 when none does. */
    virtual int findPreset(const Vec3& sizeMetres) = 0;
};

} // namespace qv::orvela::core
