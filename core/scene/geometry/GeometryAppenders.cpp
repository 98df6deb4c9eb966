/*
 * Supplies the shapes and room measurements that the geometry builders share. Every shape ends in
 * appendVertex, which fixes the float layout, and is added after whatever the list already holds.
 * The caller must set the mesh's primitive to match: lines for appendPolyline, triangles for the
 * disc and the sphere.
 */
#include "core/scene/geometry/GeometryAppenders.h"

#include <algorithm>
#include <cmath>

namespace qv::orvela::core
{

namespace
{
constexpr float kTwoPi = 6.28318530718f;
constexpr float kPi = 3.14159265359f;
constexpr int kDiscSegments = 24;
constexpr int kSphereBands = 8;
constexpr int kSphereSegments = 12;
} // namespace

void appendVertex(std::vector<float>& vertices, const Vec3& point, const PackedColour& colour)
{
    vertices.insert(vertices.end(), {point.x, point.y, point.z, colour.getRed(), colour.getGreen(), colour.getBlue(),
                                     colour.getAlpha()});
}

void appendPolyline(std::vector<float>& vertices, const std::vector<Vec3>& points, const PackedColour& colour)
{
    // Starting at 1 and looking back avoids size() - 1, which would wrap round to a huge number
    // for an empty list.
    for (size_t i = 1; i < points.size(); ++i)
    {
        appendVertex(vertices, points[i - 1], colour);
        appendVertex(vertices, points[i], colour);
    }
}

void appendFloorDisc(std::vector<float>& vertices, const Vec3& centre, float radiusMetres, const PackedColour& colour)
{
    auto rimPoint = [&](int k)
    {
        // Angle 0 points along +z and each step turns 15 degrees towards +x.
        const float angle = kTwoPi * static_cast<float>(k) / kDiscSegments;
        return Vec3{centre.x + radiusMetres * std::sin(angle), centre.y, centre.z + radiusMetres * std::cos(angle)};
    };
    for (int k = 0; k < kDiscSegments; ++k)
    {
        appendVertex(vertices, centre, colour);
        appendVertex(vertices, rimPoint(k), colour);
        // For the last k this is rimPoint(24), a full turn, which closes the disc.
        appendVertex(vertices, rimPoint(k + 1), colour);
    }
}

void appendSphere(std::vector<float>& vertices, const Vec3& centre, float radiusMetres, const PackedColour& colour)
{
    auto point = [&](int band, int segment)
    {
        // Bands climb from the south pole (band 0) to the north pole (band 8) in steps of 22.5
        // degrees; segments step 30 degrees.
        const float latitude = -kPi / 2.0f + static_cast<float>(band) * kPi / kSphereBands;
        const float longitude = kTwoPi * static_cast<float>(segment) / kSphereSegments;
        return Vec3{centre.x + radiusMetres * std::cos(latitude) * std::sin(longitude),
                    centre.y + radiusMetres * std::sin(latitude),
                    centre.z + radiusMetres * std::cos(latitude) * std::cos(longitude)};
    };
    for (int i = 0; i < kSphereBands; ++i)
        for (int j = 0; j < kSphereSegments; ++j)
        {
            // Each cell is split along the diagonal from (i, j) to (i + 1, j + 1), which both
            // triangles share.
            for (const Vec3& p : {point(i, j), point(i + 1, j), point(i + 1, j + 1)})
                appendVertex(vertices, p, colour);
            for (const Vec3& p : {point(i, j), point(i + 1, j + 1), point(i, j + 1)})
                appendVertex(vertices, p, colour);
        }
}

float clampedHalfRoomSize(float sizeMetres)
{
    // std::clamp would pass a NaN through; a NaN size draws the smallest room instead.
    const float held = sizeMetres >= 1.0f ? std::min(sizeMetres, 30.0f) : 1.0f;
    // A size of 5 gives 2.5, 40 gives 15 and 0.2 gives 0.5.
    return held * 0.5f;
}

std::vector<float> gridLinePositions(float half)
{
    std::vector<float> positions;
    // The strict test drops positions on the walls: half 2.5 gives -2 to 2, but half 2 gives only
    // -1, 0 and 1.
    for (float k = std::ceil(-half); k <= std::floor(half); k += 1.0f)
        if (-half < k && k < half)
            positions.push_back(k);
    return positions;
}

} // namespace qv::orvela::core
