/*
 * Builds the level halos as spheres in one triangle mesh. Each build walks the records it refers
 * to and hands every channel's position and level to appendHalo, which decides whether and how
 * large to draw.
 */
#include "core/scene/geometry/HaloGeometryBuilder.h"

#include "core/scene/geometry/GeometryAppenders.h"

namespace qv::orvela::core
{

namespace
{
void appendHalo(std::vector<float>& vertices, const Vec3& position, float level, const PackedColour& colour)
{
    // Written so that a NaN level, like a silent one, draws nothing.
    if (!(level > 0.0f))
        return;
    const float l = level < 1.0f ? level : 1.0f;
    // Level 0.5 gives 0.25 * 0.12 + 0.06 = 0.09 m; the cap above keeps louder levels at 0.18 m.
    appendSphere(vertices, position, l * l * 0.12f + 0.06f, colour);
}
} // namespace

HaloGeometryBuilder::HaloGeometryBuilder(const std::vector<TrajectoryVisual>& recordsIn) : records(recordsIn) {}

GeometryMesh HaloGeometryBuilder::build() const
{
    GeometryMesh mesh;
    mesh.primitive = GeometryMesh::triangles;
    for (const auto& record : records)
    {
        const PackedColour colour = parsePackedColour(record.colour).withAlphaScaled(0.35f);
        // Stereo channels are judged separately, so a silent left channel does not hide the right
        // one's halo.
        if (record.stereo)
        {
            appendHalo(mesh.vertices, record.leftSource, record.leftLevel, colour);
            appendHalo(mesh.vertices, record.rightSource, record.rightLevel, colour);
        }
        else
        {
            appendHalo(mesh.vertices, record.source, record.level, colour);
        }
    }
    return mesh;
}

} // namespace qv::orvela::core
