#pragma once

#include "dsp/geometry/ISphericalTriangulation.h"

#include <array>
#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** Covers the sphere of known directions with triangles (the convex hull of the direction
    vectors) and answers, for any direction, which three surround it and with which weights.
    Building is deterministic: the same directions in the same order always give the same
    triangles in the same order. Fewer than four points, or all of them in one plane, give no
    triangles; every query then answers with its nearest point at weight 1.
    Queries search a band of directions sorted by height and walk across neighbouring
    triangles, but always answer exactly as findTriangleByFullScan does. */
class SphericalTriangulation final : public ISphericalTriangulation
{
public:
    /** Copies the unit direction vectors (x, y, z) and builds the hull over them. */
    explicit SphericalTriangulation(const std::vector<std::array<float, 3>>& directions);

    TriangleWeights findTriangle(const float direction[3]) const override;

    /** The same answer as findTriangle by the plain search: every vertex for the nearest one,
        then its fan, then every triangle in order. Slow; a reference for tests and benchmarks. */
    TriangleWeights findTriangleByFullScan(const float direction[3]) const;

    /** The hull's triangles as vertex-index triples, each counter-clockwise seen from outside. */
    const std::vector<std::array<std::size_t, 3>>& getTriangles() const noexcept { return triangles; }

    /** Indices of the triangles that use a vertex, ascending; empty for a point inside the hull. */
    const std::vector<std::size_t>& getFan(std::size_t vertex) const { return fans[vertex]; }

private:
    using Vec = std::array<double, 3>;

    void buildSearchIndex();
    void buildNeighbours();
    TriangleWeights answer(const Vec& d, std::size_t nearest, bool fullScan) const;
    double dotWithVertex(std::size_t vertex, const Vec& d) const noexcept;
    std::size_t findNearestVertexByFullScan(const Vec& d) const noexcept;
    std::size_t findNearestVertex(const Vec& d) const noexcept;
    bool barycentricWeights(std::size_t triangle, const Vec& d, Vec& weights, bool lenient) const noexcept;
    bool findInFan(std::size_t vertex, const Vec& d, std::size_t& triangle, Vec& weights) const noexcept;
    bool findInAll(const Vec& d, std::size_t& triangle, Vec& weights) const noexcept;
    bool findNearby(std::size_t vertex, const Vec& d, std::size_t& triangle, Vec& weights) const noexcept;
    bool walkTo(std::size_t start, const Vec& d, std::size_t& triangle) const noexcept;
    std::size_t findClosestInFan(std::size_t vertex, const Vec& d, Vec& weights) const noexcept;
    TriangleWeights makeResult(std::size_t triangle, const Vec& weights) const noexcept;

    std::vector<Vec> vertices;
    std::vector<std::array<std::size_t, 3>> triangles;
    std::vector<std::vector<std::size_t>> fans;
    // Per triangle (a, b, c): b × c, c × a, a × b and a · (b × c), which every weight
    // computation needs; kept so that queries only take dot products.
    struct EdgePlanes
    {
        Vec bc, ca, ab;
        double det = 0.0;
    };
    std::vector<EdgePlanes> planes;

    // Search index for the nearest vertex, derived from the above: the vertices sorted by height
    // (z) and cut into slabs of consecutive heights, each slab split into azimuth sectors. The
    // cells' vertices are stored cell after cell as separate columns.
    struct Slab
    {
        double zMin = 0.0, zMax = 0.0;
    };
    static constexpr std::size_t slabSize = 256;
    static constexpr std::size_t sectorCount = 64;
    static std::size_t sectorOf(double azimuth) noexcept;
    double slabBound(const Slab& slab, const Vec& d, double horizontalReach) const noexcept;
    double sectorReach(std::size_t sector, double azimuth) const noexcept;
    void searchSlab(std::size_t slab, const Vec& d, double horizontal, double azimuth, double slack, double& bestDot,
                    std::size_t& best) const noexcept;

    std::vector<double> sortedZ;
    std::vector<Slab> slabs;
    std::vector<std::size_t> cellBegin;
    std::vector<double> cellX, cellY, cellZ;
    std::vector<std::size_t> cellIndex;
    double largestLength = 0.0;
    // For every triangle, the triangle across each edge (edge k runs from corner k to corner
    // k + 1), or -1 on an open edge.
    std::vector<std::array<long, 3>> neighbours;
    // True when every edge has a triangle on both sides and only a few triangles face the
    // origin; then a direction can only lie in triangles around the one a walk finds or around
    // one of those few folds.
    bool walkable = false;
    // Triangles whose vertices, unjittered, run clockwise seen from outside: the jitter let a
    // sliver onto the hull, and its cone overlaps its neighbours'.
    std::vector<std::size_t> foldedTriangles;
};

} // namespace qv::dsp
