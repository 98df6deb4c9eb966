/*
 * Draws the room as a line mesh centred on the listener. Each build turns the current sizes into
 * half extents once and passes them to appendGrid and then appendEdges, so that grid and box agree
 * on where the walls are. Both write through appendSegment, which keeps the vertices in pairs as
 * the lines primitive needs.
 */
#include "core/scene/geometry/GridGeometryBuilder.h"

#include "core/scene/geometry/GeometryAppenders.h"

namespace qv::orvela::core
{

namespace
{
void appendSegment(std::vector<float>& vertices, const Vec3& a, const Vec3& b, const PackedColour& colour)
{
    appendVertex(vertices, a, colour);
    appendVertex(vertices, b, colour);
}
} // namespace

GridGeometryBuilder::GridGeometryBuilder(const float& widthMetres, const float& heightMetres, const float& depthMetres,
                                         PackedColour gridColourIn, PackedColour edgeColourA, PackedColour edgeColourB)
    : width(widthMetres),
      height(heightMetres),
      depth(depthMetres),
      gridColour(gridColourIn),
      edgeColour(edgeColourA.interpolatedWith(edgeColourB, 0.5f))
{
}

GeometryMesh GridGeometryBuilder::build() const
{
    // The origin is the middle of the room, so walls, floor and ceiling lie at plus and minus
    // these halves.
    const float hw = clampedHalfRoomSize(width);
    const float hh = clampedHalfRoomSize(height);
    const float hd = clampedHalfRoomSize(depth);
    GeometryMesh mesh;
    mesh.primitive = GeometryMesh::lines;
    appendGrid(mesh.vertices, hw, hh, hd);
    appendEdges(mesh.vertices, hw, hh, hd);
    return mesh;
}

void GridGeometryBuilder::appendGrid(std::vector<float>& v, float hw, float hh, float hd) const
{
    // A room 4 wide, 3 high and 5 deep has halves 2, 1.5 and 2.5, giving 3 x, 3 y and 5 z
    // positions and 44 grid segments in all. Positions stop short of the walls, so no grid line
    // covers a box edge.
    const auto xs = gridLinePositions(hw);
    const auto ys = gridLinePositions(hh);
    const auto zs = gridLinePositions(hd);
    const PackedColour& c = gridColour;
    for (const float x : xs) // floor and ceiling, front to back
    {
        appendSegment(v, {x, -hh, -hd}, {x, -hh, hd}, c);
        appendSegment(v, {x, hh, -hd}, {x, hh, hd}, c);
    }
    for (const float z : zs) // floor and ceiling, left to right
    {
        appendSegment(v, {-hw, -hh, z}, {hw, -hh, z}, c);
        appendSegment(v, {-hw, hh, z}, {hw, hh, z}, c);
    }
    // Reusing xs makes the uprights meet the ends of the floor and ceiling lines.
    for (const float x : xs) // front and back walls, upright
    {
        appendSegment(v, {x, -hh, -hd}, {x, hh, -hd}, c);
        appendSegment(v, {x, -hh, hd}, {x, hh, hd}, c);
    }
    for (const float z : zs) // side walls, upright
    {
        appendSegment(v, {-hw, -hh, z}, {-hw, hh, z}, c);
        appendSegment(v, {hw, -hh, z}, {hw, hh, z}, c);
    }
    // Zero is among the heights even in the lowest room, so one ring marks ear level.
    for (const float y : ys) // round all four walls at each height
    {
        appendSegment(v, {-hw, y, -hd}, {hw, y, -hd}, c);
        appendSegment(v, {-hw, y, hd}, {hw, y, hd}, c);
        appendSegment(v, {-hw, y, -hd}, {-hw, y, hd}, c);
        appendSegment(v, {hw, y, -hd}, {hw, y, hd}, c);
    }
}

void GridGeometryBuilder::appendEdges(std::vector<float>& v, float hw, float hh, float hd) const
{
    const PackedColour& c = edgeColour;
    // Four edges round the floor and four round the ceiling; the uprights below bring the total to
    // twelve.
    for (const float y : {-hh, hh})
    {
        appendSegment(v, {-hw, y, -hd}, {hw, y, -hd}, c);
        appendSegment(v, {-hw, y, hd}, {hw, y, hd}, c);
        appendSegment(v, {-hw, y, -hd}, {-hw, y, hd}, c);
        appendSegment(v, {hw, y, -hd}, {hw, y, hd}, c);
    }
    for (const float x : {-hw, hw})
    {
        appendSegment(v, {x, -hh, -hd}, {x, hh, -hd}, c);
        appendSegment(v, {x, -hh, hd}, {x, hh, hd}, c);
    }
}

} // namespace qv::orvela::core
