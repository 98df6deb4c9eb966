/*
 * Ties each record's source to ear level with a vertical line, walking the records afresh on every
 * build. Only source is read, so a stereo record gets one line, not one per channel.
 */
#include "core/scene/geometry/SourceDropLineGeometryBuilder.h"

#include "core/scene/geometry/GeometryAppenders.h"

namespace qv::orvela::core
{

SourceDropLineGeometryBuilder::SourceDropLineGeometryBuilder(const std::vector<TrajectoryVisual>& recordsIn)
    : records(recordsIn)
{
}

GeometryMesh SourceDropLineGeometryBuilder::build() const
{
    GeometryMesh mesh;
    mesh.primitive = GeometryMesh::lines;
    for (const auto& record : records)
    {
        const Vec3& s = record.source;
        // An exact comparison, so a height of 0.01 still gets its short line.
        if (s.y == 0.0f)
            continue;
        const PackedColour colour = parsePackedColour(record.colour).withAlphaScaled(0.55f);
        appendVertex(mesh.vertices, s, colour);
        appendVertex(mesh.vertices, {s.x, 0.0f, s.z}, colour);
    }
    return mesh;
}

} // namespace qv::orvela::core
