#pragma once

#include "core/model/PackedColour.h"
#include "core/scene/geometry/IGeometryBuilder.h"
#include "core/views/TrajectoryVisual.h"

#include <vector>

namespace qv::orvela::core
{

/** The sound sources as spheres: one of 0.06 m for a mono gesture; for a stereo gesture one of
    0.06 m per channel and a smaller, dimmer one (0.04 m, half-way to the background) at the
    centre between them. */
class SourceGeometryBuilder : public IGeometryBuilder
{
public:
    /** Keeps a reference to the scene's record list (it must outlive the builder) and the
        background colour the stereo centre is dimmed towards. */
    SourceGeometryBuilder(const std::vector<TrajectoryVisual>& records, PackedColour background);

    /** The spheres, records in order (stereo: left, right, centre). */
    GeometryMesh build() const override;

private:
    const std::vector<TrajectoryVisual>& records;
    PackedColour background;
};

} // namespace qv::orvela::core
