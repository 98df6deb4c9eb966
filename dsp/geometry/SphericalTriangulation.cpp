#include "dsp/geometry/SphericalTriangulation.h"

#include "dsp/geometry/ConvexHullBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

namespace qv::dsp
{

namespace
{

using Vec = std::array<double, 3>;

// Below this the three vertices are practically in a plane through the centre and the
// weights cannot be solved.
constexpr double degenerateDeterminant = 1e-18;
// A weight this far below zero still counts as inside: rounding on a shared edge must not
// make a direction fall between two triangles.
constexpr double insideTolerance = -1e-7;
// A walk from the nearest vertex's fan needs a step or two; a long walk means the mesh is not
// what the walk expects, and the plain search takes over.
constexpr int maxWalkSteps = 64;
constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
// Each fold adds its corners' fans to every search that the nearest vertex's fan does not
// answer; beyond this many, the plain search is as quick.
constexpr std::size_t maxFoldedTriangles = 32;

double dot(const Vec& u, const Vec& v) noexcept
{
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

Vec cross(const Vec& u, const Vec& v) noexcept
{
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

} // namespace

SphericalTriangulation::SphericalTriangulation(const std::vector<std::array<float, 3>>& directions)
{
    vertices.reserve(directions.size());
    for (const auto& d : directions)
        vertices.push_back({d[0], d[1], d[2]});

    triangles = ConvexHullBuilder(vertices).build();
    fans.resize(vertices.size());
    for (std::size_t t = 0; t < triangles.size(); ++t)
        for (std::size_t v : triangles[t])
            fans[v].push_back(t);
    for (const auto& t : triangles)
    {
        const Vec& a = vertices[t[0]];
        const Vec& b = vertices[t[1]];
        const Vec& c = vertices[t[2]];
        const Vec bc = cross(b, c);
        planes.push_back({bc, cross(c, a), cross(a, b), dot(a, bc)});
    }
    buildSearchIndex();
    buildNeighbours();
}

void SphericalTriangulation::buildSearchIndex()
{
    std::vector<std::size_t> byHeight(vertices.size());
    std::iota(byHeight.begin(), byHeight.end(), std::size_t{0});
    std::sort(byHeight.begin(), byHeight.end(),
              [this](std::size_t a, std::size_t b)
              { return vertices[a][2] < vertices[b][2] || (vertices[a][2] == vertices[b][2] && a < b); });
    for (std::size_t v : byHeight)
    {
        sortedZ.push_back(vertices[v][2]);
        largestLength = std::max(largestLength, std::sqrt(dot(vertices[v], vertices[v])));
    }

    const std::size_t slabCount = (vertices.size() + slabSize - 1) / slabSize;
    slabs.resize(slabCount);
    cellBegin.assign(slabCount * sectorCount + 1, 0);
    std::vector<std::vector<std::size_t>> cells(slabCount * sectorCount);
    for (std::size_t i = 0; i < byHeight.size(); ++i)
    {
        const std::size_t v = byHeight[i];
        const std::size_t slab = i / slabSize;
        slabs[slab].zMin = i % slabSize == 0 ? sortedZ[i] : slabs[slab].zMin;
        slabs[slab].zMax = sortedZ[i];
        cells[slab * sectorCount + sectorOf(std::atan2(vertices[v][1], vertices[v][0]))].push_back(v);
    }
    for (std::size_t c = 0; c < cells.size(); ++c)
    {
        cellBegin[c] = cellIndex.size();
        for (std::size_t v : cells[c])
        {
            cellIndex.push_back(v);
            cellX.push_back(vertices[v][0]);
            cellY.push_back(vertices[v][1]);
            cellZ.push_back(vertices[v][2]);
        }
    }
    cellBegin.back() = cellIndex.size();
}

void SphericalTriangulation::buildNeighbours()
{
    neighbours.assign(triangles.size(), {-1, -1, -1});
    walkable = !triangles.empty();
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        const auto& corners = triangles[t];
        for (int k = 0; k < 3; ++k)
        {
            const std::size_t from = corners[k];
            const std::size_t to = corners[(k + 1) % 3];
            // The triangle on the other side runs the same edge the other way.
            for (std::size_t other : fans[from])
            {
                const auto& c = triangles[other];
                for (int j = 0; j < 3; ++j)
                    if (c[j] == to && c[(j + 1) % 3] == from)
                        neighbours[t][k] = static_cast<long>(other);
            }
            walkable = walkable && neighbours[t][k] >= 0;
        }
        if (!(planes[t].det > degenerateDeterminant))
            foldedTriangles.push_back(t);
    }
    walkable = walkable && foldedTriangles.size() <= maxFoldedTriangles;
}

TriangleWeights SphericalTriangulation::findTriangle(const float direction[3]) const
{
    if (vertices.empty())
        return {{0, 0, 0}, {1.0f, 0.0f, 0.0f}};
    const Vec d{direction[0], direction[1], direction[2]};
    return answer(d, findNearestVertex(d), false);
}

TriangleWeights SphericalTriangulation::findTriangleByFullScan(const float direction[3]) const
{
    if (vertices.empty())
        return {{0, 0, 0}, {1.0f, 0.0f, 0.0f}};
    const Vec d{direction[0], direction[1], direction[2]};
    return answer(d, findNearestVertexByFullScan(d), true);
}

TriangleWeights SphericalTriangulation::answer(const Vec& d, std::size_t nearest, bool fullScan) const
{
    if (triangles.empty())
        return {{nearest, nearest, nearest}, {1.0f, 0.0f, 0.0f}};
    std::size_t triangle = 0;
    Vec weights{};
    if (findInFan(nearest, d, triangle, weights))
        return makeResult(triangle, weights);
    if ((!fullScan && findNearby(nearest, d, triangle, weights)) || findInAll(d, triangle, weights))
        return makeResult(triangle, weights);
    if (fans[nearest].empty())
        return {{nearest, nearest, nearest}, {1.0f, 0.0f, 0.0f}};
    triangle = findClosestInFan(nearest, d, weights);
    return makeResult(triangle, weights);
}

double SphericalTriangulation::dotWithVertex(std::size_t vertex, const Vec& d) const noexcept
{
    return vertices[vertex][0] * d[0] + vertices[vertex][1] * d[1] + vertices[vertex][2] * d[2];
}

std::size_t SphericalTriangulation::findNearestVertexByFullScan(const Vec& d) const noexcept
{
    std::size_t best = 0;
    double bestDot = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < vertices.size(); ++i)
        if (const double value = dotWithVertex(i, d); value > bestDot)
        {
            bestDot = value;
            best = i;
        }
    return best;
}

std::size_t SphericalTriangulation::findNearestVertex(const Vec& d) const noexcept
{
    // Cells are searched outwards from d, slab by slab in height and sector by sector in
    // azimuth, and skipped once an upper bound of the dot product inside them falls below the
    // best found. The order differs from the plain scan, so equal dot products go to the lowest
    // index explicitly, and the answer is the same.
    const double squaredLength = dot(d, d);
    if (!(squaredLength > 0.0) || !std::isfinite(squaredLength))
        return findNearestVertexByFullScan(d);
    const double length = std::sqrt(squaredLength);
    const double horizontal = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    const double azimuth = std::atan2(d[1], d[0]);
    const double slack = 1e-9 * length;
    const double zStar = largestLength * d[2] / length;
    const auto position =
        static_cast<std::size_t>(std::lower_bound(sortedZ.begin(), sortedZ.end(), zStar) - sortedZ.begin());
    const std::size_t start = std::min(position / slabSize, slabs.size() - 1);

    double bestDot = -std::numeric_limits<double>::infinity();
    std::size_t best = none;
    for (std::size_t slab = start; slab < slabs.size(); ++slab)
    {
        if (slabBound(slabs[slab], d, horizontal) + slack < bestDot)
            break;
        searchSlab(slab, d, horizontal, azimuth, slack, bestDot, best);
    }
    for (std::size_t slab = start; slab > 0; --slab)
    {
        if (slabBound(slabs[slab - 1], d, horizontal) + slack < bestDot)
            break;
        searchSlab(slab - 1, d, horizontal, azimuth, slack, bestDot, best);
    }
    return best == none ? findNearestVertexByFullScan(d) : best;
}

double SphericalTriangulation::slabBound(const Slab& slab, const Vec& d, double horizontalReach) const noexcept
{
    // A vertex at height z reaches at most z·dz + sqrt(R² - z²)·reach, R the longest vertex; the
    // bound is concave in z with its peak at R·dz/sqrt(dz² + reach²).
    const double r = largestLength;
    const double norm = std::sqrt(d[2] * d[2] + horizontalReach * horizontalReach);
    const double peak = norm > 0.0 ? r * d[2] / norm : slab.zMin;
    const double z = std::clamp(peak, slab.zMin, slab.zMax);
    return z * d[2] + std::sqrt(std::max(0.0, r * r - z * z)) * horizontalReach;
}

std::size_t SphericalTriangulation::sectorOf(double azimuth) noexcept
{
    const double position = (azimuth + std::numbers::pi) / (2.0 * std::numbers::pi) * static_cast<double>(sectorCount);
    return static_cast<std::size_t>(std::clamp(position, 0.0, static_cast<double>(sectorCount - 1)));
}

double SphericalTriangulation::sectorReach(std::size_t sector, double azimuth) const noexcept
{
    // The largest cosine of the angle between d's azimuth and any azimuth in the sector (widened
    // a little against rounding), or 0 when the sector lies more than 90 degrees away.
    constexpr double width = 2.0 * std::numbers::pi / static_cast<double>(sectorCount);
    const double low = -std::numbers::pi + width * static_cast<double>(sector) - 1e-9;
    const double high = low + width + 2e-9;
    if (azimuth >= low && azimuth <= high)
        return 1.0;
    // Both angles lie within a hair of [-pi, pi], so one turn brings a difference into range.
    const auto wrapped = [](double angle)
    {
        constexpr double turn = 2.0 * std::numbers::pi;
        angle = angle > std::numbers::pi ? angle - turn : (angle < -std::numbers::pi ? angle + turn : angle);
        return std::abs(angle);
    };
    const double distance = std::min(wrapped(azimuth - low), wrapped(azimuth - high));
    return distance >= 0.5 * std::numbers::pi ? 0.0 : std::cos(distance);
}

void SphericalTriangulation::searchSlab(std::size_t slab, const Vec& d, double horizontal, double azimuth, double slack,
                                        double& bestDot, std::size_t& best) const noexcept
{
    const std::size_t home = sectorOf(azimuth);
    bool upDone = false, downDone = false;
    for (std::size_t step = 0; step <= sectorCount / 2 && !(upDone && downDone); ++step)
        for (int side = 0; side < 2; ++side)
        {
            bool& done = side == 0 ? upDone : downDone;
            if (done || (side == 1 && (step == 0 || 2 * step == sectorCount)))
                continue;
            const std::size_t sector =
                side == 0 ? (home + step) % sectorCount : (home + sectorCount - step) % sectorCount;
            if (slabBound(slabs[slab], d, horizontal * sectorReach(sector, azimuth)) + slack < bestDot)
            {
                // The reach only shrinks further round this side of the circle.
                done = true;
                continue;
            }
            const std::size_t cell = slab * sectorCount + sector;
            for (std::size_t i = cellBegin[cell]; i < cellBegin[cell + 1]; ++i)
            {
                const double value = cellX[i] * d[0] + cellY[i] * d[1] + cellZ[i] * d[2];
                if (value > bestDot || (value == bestDot && cellIndex[i] < best))
                {
                    bestDot = value;
                    best = cellIndex[i];
                }
            }
        }
}

bool SphericalTriangulation::barycentricWeights(std::size_t triangle, const Vec& d, Vec& weights,
                                                bool lenient) const noexcept
{
    const EdgePlanes& p = planes[triangle];
    if (std::abs(p.det) < degenerateDeterminant)
        return false;
    weights = {dot(d, p.bc) / p.det, dot(d, p.ca) / p.det, dot(d, p.ab) / p.det};
    return lenient || (weights[0] >= insideTolerance && weights[1] >= insideTolerance && weights[2] >= insideTolerance);
}

bool SphericalTriangulation::findInFan(std::size_t vertex, const Vec& d, std::size_t& triangle,
                                       Vec& weights) const noexcept
{
    for (std::size_t t : fans[vertex])
        if (barycentricWeights(t, d, weights, false))
        {
            triangle = t;
            return true;
        }
    return false;
}

bool SphericalTriangulation::findInAll(const Vec& d, std::size_t& triangle, Vec& weights) const noexcept
{
    for (std::size_t t = 0; t < triangles.size(); ++t)
        if (barycentricWeights(t, d, weights, false))
        {
            triangle = t;
            return true;
        }
    return false;
}

bool SphericalTriangulation::findNearby(std::size_t vertex, const Vec& d, std::size_t& triangle,
                                        Vec& weights) const noexcept
{
    // The plain search takes the lowest-numbered triangle that holds d. On a closed hull a
    // triangle that holds d (within the inside tolerance) touches the one the walk finds, or d
    // lies where a fold overlaps its neighbours; either way it is in the fan of a corner of the
    // walk's triangle or of a fold.
    std::size_t found = 0;
    if (!walkable || fans[vertex].empty() || !walkTo(fans[vertex].front(), d, found))
        return false;
    std::size_t best = none;
    const auto searchAround = [&](std::size_t around)
    {
        for (std::size_t corner : triangles[around])
            for (std::size_t t : fans[corner])
            {
                if (t >= best)
                    break;
                Vec w{};
                if (barycentricWeights(t, d, w, false))
                {
                    best = t;
                    weights = w;
                    break;
                }
            }
    };
    searchAround(found);
    for (std::size_t fold : foldedTriangles)
        searchAround(fold);
    triangle = best;
    return best != none;
}

bool SphericalTriangulation::walkTo(std::size_t start, const Vec& d, std::size_t& triangle) const noexcept
{
    std::size_t t = start;
    for (int step = 0; step < maxWalkSteps; ++step)
    {
        Vec w{};
        if (!barycentricWeights(t, d, w, true))
            return false;
        const auto lowest = static_cast<int>(std::min_element(w.begin(), w.end()) - w.begin());
        if (w[lowest] >= insideTolerance)
        {
            triangle = t;
            return true;
        }
        // d lies beyond the edge opposite the corner with the most negative weight.
        const long next = neighbours[t][(lowest + 1) % 3];
        if (next < 0)
            return false;
        t = static_cast<std::size_t>(next);
    }
    return false;
}

std::size_t SphericalTriangulation::findClosestInFan(std::size_t vertex, const Vec& d, Vec& weights) const noexcept
{
    // No triangle contains the direction (it can only happen through rounding at a seam): take
    // the one it lies least far outside of.
    std::size_t best = fans[vertex].front();
    weights = {0.0, 0.0, 0.0};
    double bestSmallest = -std::numeric_limits<double>::infinity();
    for (std::size_t t : fans[vertex])
    {
        Vec w{};
        if (!barycentricWeights(t, d, w, true))
            w = {0.0, 0.0, 0.0};
        const double smallest = std::min({w[0], w[1], w[2]});
        if (smallest > bestSmallest)
        {
            bestSmallest = smallest;
            best = t;
            weights = w;
        }
    }
    return best;
}

TriangleWeights SphericalTriangulation::makeResult(std::size_t triangle, const Vec& weights) const noexcept
{
    Vec w{};
    for (int i = 0; i < 3; ++i)
        w[i] = weights[i] > 0.0 ? weights[i] : 0.0; // also turns NaN into 0
    const double sum = w[0] + w[1] + w[2];
    TriangleWeights result;
    result.vertex = triangles[triangle];
    for (int i = 0; i < 3; ++i)
        result.weight[i] = sum > 0.0 ? static_cast<float>(w[i] / sum) : 0.0f;
    return result;
}

} // namespace qv::dsp
