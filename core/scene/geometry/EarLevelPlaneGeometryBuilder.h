#pragma once

#include "core/model/PackedColour.h"
#include "core/scene/geometry/IGeometryBuilder.h"

namespace qv::orvela::core
{

/** The translucent plane at the listener's ear level (y = 0) over the room's footprint; width
    and depth are read at every build and each held to 1..30 m. */
class EarLevelPlaneGeometryBuilder : public IGeometryBuilder
{
public:
    /** Keeps references to the width and depth in metres (they must outlive the builder) and
        the colour with its alpha scaled by 0.12. */
    EarLevelPlaneGeometryBuilder(const float& widthMetres, const float& depthMetres, PackedColour colour);

    /** Two triangles covering the footprint. */
    GeometryMesh build() const override;

private:
    const float& width;
    const float& depth;
    PackedColour colour;
};

} // namespace qv::orvela::core
