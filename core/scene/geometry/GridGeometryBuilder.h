#pragma once

#include "core/model/PackedColour.h"
#include "core/scene/geometry/IGeometryBuilder.h"

namespace qv::orvela::core
{

/** The room as lines: a grid at every whole metre from the listener on floor, ceiling and walls,
    then the twelve edges of the box in the edge colour. The room size is read at every build;
    each size is held to 1..30 m. */
class GridGeometryBuilder : public IGeometryBuilder
{
public:
    /** Keeps references to the three sizes in metres (they must outlive the builder) and the
        half-way mix of the two edge colours. */
    GridGeometryBuilder(const float& widthMetres, const float& heightMetres, const float& depthMetres,
                        PackedColour gridColour, PackedColour edgeColourA, PackedColour edgeColourB);

    /** Grid lines first, box edges last. */
    GeometryMesh build() const override;

private:
    void appendGrid(std::vector<float>& vertices, float hw, float hh, float hd) const;
    void appendEdges(std::vector<float>& vertices, float hw, float hh, float hd) const;

    const float& width;
    const float& height;
    const float& depth;
    PackedColour gridColour;
    PackedColour edgeColour;
};

} // namespace qv::orvela::core
