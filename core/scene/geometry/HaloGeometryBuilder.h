#pragma once

#include "core/scene/geometry/IGeometryBuilder.h"
#include "core/views/TrajectoryVisual.h"

#include <vector>

namespace qv::orvela::core
{

/** Translucent level halos round the sound sources: per channel a sphere whose radius grows with
    the square of the level, from 0.06 m just above silence to 0.18 m at full level; none while
    the channel is silent. */
class HaloGeometryBuilder : public IGeometryBuilder
{
public:
    /** Keeps a reference to the scene's record list (it must outlive the builder). */
    explicit HaloGeometryBuilder(const std::vector<TrajectoryVisual>& records);

    /** The halos, records in order (stereo: left, then right). */
    GeometryMesh build() const override;

private:
    const std::vector<TrajectoryVisual>& records;
};

} // namespace qv::orvela::core
