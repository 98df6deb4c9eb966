#pragma once

#include "ModelMaths.h"

#include <functional>
#include <vector>

/** A closed surface sampled on a latitude-longitude grid: a pole vertex at each end, rings of
    quads between, a fan of triangles round each pole. Faces always wind counter-clockwise seen
    from outside, whichever way round the surface function runs (mirrored ears included). */
struct GridShell
{
    /** Corner positions. */
    std::vector<V3> positions;
    /** Texture coordinates, one per position (u along theta, v along phi). */
    std::vector<std::pair<double, double>> uvs;
    /** Faces as 0-based position indices: three or four each. */
    std::vector<std::vector<int>> faces;

    /** Samples surface(theta, phi) on rings x columns points (poles at phi = -pi/2 and +pi/2). */
    static GridShell make(int rings, int columns, const std::function<V3(double, double)>& surface);

    /** Volume enclosed, positive when the faces wind counter-clockwise seen from outside. */
    double signedVolume() const;

    /** Per-position unit normals, the area-weighted mean of the adjoining face normals. */
    std::vector<V3> computeNormals() const;
};
