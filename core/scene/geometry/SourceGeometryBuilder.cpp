/*
 * Builds the solid spheres that mark the sound sources, in record order within one triangle mesh.
 * The stereo flag of each record decides between one sphere at source and a set of three.
 */
#include "core/scene/geometry/SourceGeometryBuilder.h"

#include "core/scene/geometry/GeometryAppenders.h"

namespace qv::orvela::core
{

namespace
{
constexpr float kChannelRadiusMetres = 0.06f;
constexpr float kStereoCentreRadiusMetres = 0.04f;
} // namespace

SourceGeometryBuilder::SourceGeometryBuilder(const std::vector<TrajectoryVisual>& recordsIn, PackedColour backgroundIn)
    : records(recordsIn),
      background(backgroundIn)
{
}

GeometryMesh SourceGeometryBuilder::build() const
{
    GeometryMesh mesh;
    mesh.primitive = GeometryMesh::triangles;
    for (const auto& record : records)
    {
        const PackedColour colour = parsePackedColour(record.colour);
        if (record.stereo)
        {
            appendSphere(mesh.vertices, record.leftSource, kChannelRadiusMetres, colour);
            appendSphere(mesh.vertices, record.rightSource, kChannelRadiusMetres, colour);
            // The point between the channels is smaller and mixed half-way to the background, so
            // it stands back from the two that sound. It brings a stereo record to three spheres,
            // or 1728 vertices.
            appendSphere(mesh.vertices, record.source, kStereoCentreRadiusMetres,
                         colour.interpolatedWith(background, 0.5f));
        }
        else
        {
            appendSphere(mesh.vertices, record.source, kChannelRadiusMetres, colour);
        }
    }
    return mesh;
}

} // namespace qv::orvela::core
