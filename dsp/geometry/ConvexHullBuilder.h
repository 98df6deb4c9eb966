#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv::dsp
{

/** Builds the convex hull of points near the unit sphere by incremental insertion with outside
    lists. Works on slightly jittered copies of the points so that regular grids (many points on
    common circles and planes) never meet an exactly degenerate case; the jitter and the insertion
    order depend only on the point indices, so the result is reproducible. Used by
    SphericalTriangulation; not meant for general point clouds. */
class ConvexHullBuilder
{
public:
    using Vec = std::array<double, 3>;
    using Triangle = std::array<std::size_t, 3>;

    /** Takes the points to wrap; they are not copied, so they must outlive build(). */
    explicit ConvexHullBuilder(const std::vector<Vec>& points);

    /** The hull's triangles, counter-clockwise seen from outside, in creation order; empty when
        there are fewer than four points or all of them lie in one plane. */
    std::vector<Triangle> build();

    /** A reproducible pseudo-random value in [-0.5, 0.5) for a 64-bit key (splitmix64's first
        output for that seed). */
    static double jitterValue(std::uint64_t key) noexcept;

private:
    struct HullFace
    {
        std::size_t a = 0, b = 0, c = 0;
        Vec normal{};
        /** How far above the plane, in units of the normal's length, a point must lie. */
        double outsideBound = 0.0;
        std::vector<std::size_t> outside;
        bool alive = true;
    };

    struct HorizonEdge
    {
        std::size_t from, to;
        int neighbour, visibleFace;
    };

    void jitterPoints();
    bool findInitialSimplex(std::array<std::size_t, 4>& simplex) const;
    HullFace makeFace(std::size_t i, std::size_t j, std::size_t k) const;
    bool isAbove(const HullFace& face, std::size_t point) const noexcept;
    void enterEdges(int face);
    void removeEdges(int face);
    int neighbourAcross(int face, std::size_t from, std::size_t to) const;
    void startSimplex(const std::array<std::size_t, 4>& simplex);
    std::vector<std::size_t> insertionOrder() const;
    void insertPoint(std::size_t point, std::int64_t insertion);
    void collectHorizon(const std::vector<int>& visible, std::int64_t insertion);
    void addOutsidePoints(HullFace& face, int sourceFace);
    std::uint64_t edgeKey(std::size_t i, std::size_t j) const noexcept;

    const std::vector<Vec>& original;
    std::size_t n;
    std::vector<Vec> q;
    std::vector<HullFace> faces;
    std::vector<std::vector<int>> pointFaces;
    std::unordered_map<std::uint64_t, std::pair<int, int>> edges;
    std::vector<char> processed;
    std::vector<char> taken;
    std::vector<std::int64_t> visibleStamp;
    std::vector<HorizonEdge> horizon;
    std::vector<std::size_t> takenList;
    Vec centroid{};
};

} // namespace qv::dsp
