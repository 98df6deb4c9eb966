/*
 * Gathers the polylines of all records into one line mesh, reading the referenced list afresh at
 * each build so that later changes to it show up.
 */
#include "core/scene/geometry/TrajectoryGeometryBuilder.h"

#include "core/scene/geometry/GeometryAppenders.h"

namespace qv::orvela::core
{

TrajectoryGeometryBuilder::TrajectoryGeometryBuilder(const std::vector<TrajectoryVisual>& recordsIn)
    : records(recordsIn)
{
}

GeometryMesh TrajectoryGeometryBuilder::build() const
{
    GeometryMesh mesh;
    mesh.primitive = GeometryMesh::lines;
    for (const auto& record : records)
        appendPolyline(mesh.vertices, record.path, parsePackedColour(record.colour));
    return mesh;
}

} // namespace qv::orvela::core
