#pragma once

#include "core/model/RoomAcoustics.h"
#include "core/model/Vec3.h"

namespace qv::orvela::core
{

/** A complete starting point for a room: its size with the acoustics of the walls that go with
    it. */
struct RoomPreset
{
    /** Width (x), height (y) and depth (z) in metres. */
    Vec3 size;
    /** The acoustics of the preset's wall material. */
    RoomAcoustics acoustics;

    /** True when size and acoustics are equal by IEEE comparison. */
    friend bool operator==(const RoomPreset& a, const RoomPreset& b) noexcept
    {
        return a.size == b.size && a.acoustics == b.acoustics;
    }
};

} // namespace qv::orvela::core
