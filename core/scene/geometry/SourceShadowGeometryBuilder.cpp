/*
 * Builds one triangle mesh from the record list, read afresh at each build, with one disc appended
 * per record.
 */
#include "core/scene/geometry/SourceShadowGeometryBuilder.h"

#include "core/scene/geometry/GeometryAppenders.h"

namespace qv::orvela::core
{

SourceShadowGeometryBuilder::SourceShadowGeometryBuilder(const std::vector<TrajectoryVisual>& recordsIn)
    : records(recordsIn)
{
}

GeometryMesh SourceShadowGeometryBuilder::build() const
{
    constexpr float shadowRadiusMetres = 0.2f;
    GeometryMesh mesh;
    mesh.primitive = GeometryMesh::triangles;
    // Only x and z of the source are used, so its height does not move the disc.
    for (const auto& record : records)
        appendFloorDisc(mesh.vertices, {record.source.x, 0.0f, record.source.z}, shadowRadiusMetres,
                        parsePackedColour(record.colour).withAlphaScaled(0.4f));
    return mesh;
}

} // namespace qv::orvela::core
