#pragma once

#include "core/model/PackedColour.h"
#include "core/model/Vec3.h"

#include <vector>

/** Shapes the scene's geometry builders share. Each appends seven-float vertices (x, y, z, then
    red, green, blue, alpha) in one colour to a vertex list. */
namespace qv::orvela::core
{

/** Width the listener's head is scaled to in the scene, ear to ear, metres. */
inline constexpr float kListenerHeadWidthMetres = 0.15f;

/** One vertex: the point, then the colour's channels as 0..1. */
void appendVertex(std::vector<float>& vertices, const Vec3& point, const PackedColour& colour);

/** A line strip as separate segments: points[i-1]..points[i] for every i; fewer than two points
    add nothing. */
void appendPolyline(std::vector<float>& vertices, const std::vector<Vec3>& points, const PackedColour& colour);

/** A horizontal disc of 24 triangles at the centre's height. */
void appendFloorDisc(std::vector<float>& vertices, const Vec3& centre, float radiusMetres, const PackedColour& colour);

/** A sphere of 8 latitude bands by 12 longitude segments, two triangles a cell (576 vertices,
    the degenerate ones at the poles included). */
void appendSphere(std::vector<float>& vertices, const Vec3& centre, float radiusMetres, const PackedColour& colour);

/** Half of a room size, the size first held to 1..30 m (so 0 or a negative size draws 1 m). */
float clampedHalfRoomSize(float sizeMetres);

/** The whole metres strictly between -half and +half, ascending: where grid lines run (never on
    a wall). */
std::vector<float> gridLinePositions(float half);

} // namespace qv::orvela::core
