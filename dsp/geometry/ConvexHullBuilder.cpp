/*
 * Wraps a set of directions in a closed shell of triangles by starting from a tetrahedron and
 * adding the remaining points one at a time. build() jitters and normalises the points, picks four
 * corners, then hands each other point to insertPoint(), which replaces the faces that point can
 * see with a fan of new ones. Faces keep lists of the points above them and pointFaces holds the
 * reverse links, so visible faces are looked up rather than searched for. The edges map gives the
 * face on the other side of an edge. Faces are addressed by index and are marked dead, not erased,
 * which keeps those indices valid.
 */
#include "dsp/geometry/ConvexHullBuilder.h"

#include <algorithm>
#include <cmath>

namespace qv::dsp
{

namespace
{

using Vec = ConvexHullBuilder::Vec;

// A point counts as outside a face only when it lies more than this distance above its plane:
// far above rounding noise and far below the jitter. It is a distance, not a bound on the
// unnormalised product: the small faces near the poles of a dense grid have normals of length
// 1e-5, and a fixed bound on the product would hide points from them and tear the hull.
constexpr double outsideDistance = 1e-9;
// Multiplied by a value in [-0.5, 0.5), so a coordinate moves by at most 0.00005 before
// normalising.
constexpr double jitterAmplitude = 0.0001;
// Six times the volume of the first tetrahedron, below which the given points count as lying in
// one plane (well above the rounding of float input).
constexpr double flatVolume = 1e-6;

Vec sub(const Vec& u, const Vec& v) noexcept
{
    return {u[0] - v[0], u[1] - v[1], u[2] - v[2]};
}

double dot(const Vec& u, const Vec& v) noexcept
{
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

Vec cross(const Vec& u, const Vec& v) noexcept
{
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

} // namespace

ConvexHullBuilder::ConvexHullBuilder(const std::vector<Vec>& points) : original(points), n(points.size()) {}

double ConvexHullBuilder::jitterValue(std::uint64_t key) noexcept
{
    std::uint64_t z = key + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z = z ^ (z >> 31);
    // Dropping 11 bits leaves 53, which a double holds exactly; scaling gives [0, 1) and the
    // subtraction centres it on zero.
    return static_cast<double>(z >> 11) * 0x1.0p-53 - 0.5;
}

std::vector<ConvexHullBuilder::Triangle> ConvexHullBuilder::build()
{
    if (n <= 3)
        return {};
    jitterPoints();
    std::array<std::size_t, 4> simplex{};
    if (!findInitialSimplex(simplex))
        return {};

    // A closed triangle hull on n points has at most 2n - 4 faces and 3n - 6 edges. Dead faces
    // stay in the vector, so it can still outgrow this, and a reference into faces must not be
    // held across a push_back.
    faces.reserve(2 * n);
    edges.reserve(3 * n);
    pointFaces.assign(n, {});
    processed.assign(n, 0);
    taken.assign(n, 0);
    // Must come before insertionOrder(), which leaves out the four corners because they are marked
    // processed here.
    startSimplex(simplex);

    // Numbering starts at 1 because a stamp of 0 means a face has not been visible to any point
    // yet.
    std::int64_t insertion = 0;
    for (std::size_t point : insertionOrder())
        insertPoint(point, ++insertion);

    std::vector<Triangle> triangles;
    for (const HullFace& face : faces)
        if (face.alive)
            triangles.push_back({face.a, face.b, face.c});
    return triangles;
}

void ConvexHullBuilder::jitterPoints()
{
    q.resize(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        // A zero vector stays where it is (inside the hull) instead of becoming a random unit
        // vector.
        if (original[i] == Vec{0.0, 0.0, 0.0})
        {
            q[i] = original[i];
            continue;
        }
        // Three consecutive keys per point give each coordinate its own offset: point 2 uses keys
        // 6, 7 and 8.
        const std::uint64_t k = 3 * static_cast<std::uint64_t>(i);
        Vec v{original[i][0] + jitterAmplitude * jitterValue(k), original[i][1] + jitterAmplitude * jitterValue(k + 1),
              original[i][2] + jitterAmplitude * jitterValue(k + 2)};
        const double length = std::sqrt(dot(v, v));
        if (length > 0.0)
            v = {v[0] / length, v[1] / length, v[2] / length};
        q[i] = v;
    }
}

// Picks corners greedily: the point farthest from point 0, then the one farthest from the line
// through both, then the one farthest from the plane of all three. Wide spacing keeps the first
// faces well conditioned.
bool ConvexHullBuilder::findInitialSimplex(std::array<std::size_t, 4>& simplex) const
{
    // Each search keeps the first of equal maxima, so the choice depends only on the order.
    const auto argMax = [this](std::size_t first, auto&& measure)
    {
        std::size_t best = first;
        // Measures are never negative, so starting at -1 lets even a zero measure win, while NaN
        // never does.
        double bestValue = -1.0;
        for (std::size_t i = first; i < n; ++i)
            if (const double value = measure(i); value > bestValue)
            {
                bestValue = value;
                best = i;
            }
        return std::pair{best, bestValue};
    };
    const Vec& q0 = q[0];
    const auto [b, bValue] = argMax(1,
                                    [&](std::size_t j)
                                    {
                                        const Vec d = sub(q[j], q0);
                                        return dot(d, d);
                                    });
    const Vec ab = sub(q[b], q0);
    const auto [c, cValue] = argMax(0,
                                    [&](std::size_t k)
                                    {
                                        const Vec x = cross(ab, sub(q[k], q0));
                                        return dot(x, x);
                                    });
    const Vec normal = cross(ab, sub(q[c], q0));
    const auto [d, dValue] = argMax(0, [&](std::size_t l) { return std::abs(dot(normal, sub(q[l], q0))); });
    simplex = {0, b, c, d};
    // Point 0 measures zero in the last two searches, so getting it back means no point left the
    // line or plane. The negated comparison also rejects the -1 left when all measures were NaN.
    if (!(dValue > 0.0) || c == 0 || d == 0)
        return false;
    // The jitter lifts points that lie in one plane off it; judge flatness on the points as given,
    // or a flat set would get sliver triangles whose weights cannot be solved.
    const Vec& p0 = original[0];
    const double volume = dot(cross(sub(original[b], p0), sub(original[c], p0)), sub(original[d], p0));
    return std::abs(volume) > flatVolume;
}

// Orients the face outwards using the centroid, which lies inside the hull. The normal and the
// corner order are flipped together so that they keep agreeing.
ConvexHullBuilder::HullFace ConvexHullBuilder::makeFace(std::size_t i, std::size_t j, std::size_t k) const
{
    HullFace face;
    face.normal = cross(sub(q[j], q[i]), sub(q[k], q[i]));
    if (dot(sub(q[i], centroid), face.normal) < 0.0)
    {
        face.normal = {-face.normal[0], -face.normal[1], -face.normal[2]};
        std::swap(j, k);
    }
    face.a = i;
    face.b = j;
    face.c = k;
    // isAbove() compares a product that equals distance times normal length, so the bound is
    // scaled alike: a normal of length 1e-5 gives a bound of 1e-14.
    face.outsideBound = outsideDistance * std::sqrt(dot(face.normal, face.normal));
    return face;
}

bool ConvexHullBuilder::isAbove(const HullFace& face, std::size_t point) const noexcept
{
    return dot(face.normal, sub(q[point], q[face.a])) > face.outsideBound;
}

// Both directions of an edge share one key, unique because indices are below n. With n = 10, (7,
// 3) and (3, 7) both give 37.
std::uint64_t ConvexHullBuilder::edgeKey(std::size_t i, std::size_t j) const noexcept
{
    return static_cast<std::uint64_t>(std::min(i, j)) * n + std::max(i, j);
}

void ConvexHullBuilder::enterEdges(int face)
{
    const HullFace& f = faces[static_cast<std::size_t>(face)];
    for (const auto& [i, j] : {std::pair{f.a, f.b}, std::pair{f.b, f.c}, std::pair{f.c, f.a}})
    {
        auto [entry, isNew] = edges.try_emplace(edgeKey(i, j), face, -1);
        if (isNew)
            continue;
        // A slot of -1 was freed by removeEdges(). Otherwise the second slot is overwritten, so
        // dead faces must be removed before new ones are entered.
        if (entry->second.first == -1)
            entry->second.first = face;
        else
            entry->second.second = face;
    }
}

void ConvexHullBuilder::removeEdges(int face)
{
    const HullFace& f = faces[static_cast<std::size_t>(face)];
    for (const auto& [i, j] : {std::pair{f.a, f.b}, std::pair{f.b, f.c}, std::pair{f.c, f.a}})
    {
        const auto entry = edges.find(edgeKey(i, j));
        if (entry == edges.end())
            continue;
        if (entry->second.first == face)
            entry->second.first = -1;
        else if (entry->second.second == face)
            entry->second.second = -1;
    }
}

int ConvexHullBuilder::neighbourAcross(int face, std::size_t from, std::size_t to) const
{
    const auto entry = edges.find(edgeKey(from, to));
    if (entry == edges.end())
        return -1;
    if (entry->second.first == face)
        return entry->second.second;
    if (entry->second.second == face)
        return entry->second.first;
    return -1;
}

void ConvexHullBuilder::startSimplex(const std::array<std::size_t, 4>& simplex)
{
    const auto [a, b, c, d] = simplex;
    // Needed before the first makeFace() call. The hull only grows, so this point stays inside it
    // and is never recomputed.
    for (int axis = 0; axis < 3; ++axis)
        centroid[axis] = (q[a][axis] + q[b][axis] + q[c][axis] + q[d][axis]) / 4.0;

    for (const auto& [i, j, k] : {std::array{a, b, c}, std::array{a, b, d}, std::array{a, c, d}, std::array{b, c, d}})
    {
        const int index = static_cast<int>(faces.size());
        faces.push_back(makeFace(i, j, k));
        visibleStamp.push_back(0);
        enterEdges(index);
        HullFace& face = faces.back();
        for (std::size_t m = 0; m < n; ++m)
            if (m != a && m != b && m != c && m != d && isAbove(face, m))
            {
                face.outside.push_back(m);
                pointFaces[m].push_back(index);
            }
    }
    for (std::size_t v : simplex)
        processed[v] = 1;
}

// Shuffles the points reproducibly by sorting on a pseudo-random key, with the index breaking
// ties. A scattered order keeps the expected number of face replacements low.
std::vector<std::size_t> ConvexHullBuilder::insertionOrder() const
{
    std::vector<std::pair<double, std::size_t>> keyed;
    keyed.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!processed[i])
            keyed.emplace_back(jitterValue(i), i);
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::size_t> order;
    order.reserve(keyed.size());
    for (const auto& entry : keyed)
        order.push_back(entry.second);
    return order;
}

void ConvexHullBuilder::insertPoint(std::size_t point, std::int64_t insertion)
{
    std::vector<int> visible;
    for (int face : pointFaces[point])
        if (faces[static_cast<std::size_t>(face)].alive)
            visible.push_back(face);
    std::vector<int>().swap(pointFaces[point]);
    // No living face lies below the point, so it is inside the hull or within the tolerance of its
    // surface and adds nothing.
    if (visible.empty())
    {
        processed[point] = 1;
        return;
    }
    for (int face : visible)
        visibleStamp[static_cast<std::size_t>(face)] = insertion;
    // The horizon has to be read while the visible faces are still in the edge map.
    collectHorizon(visible, insertion);
    for (int face : visible)
    {
        removeEdges(face);
        faces[static_cast<std::size_t>(face)].alive = false;
    }
    for (const HorizonEdge& edge : horizon)
    {
        HullFace face = makeFace(edge.from, edge.to, point);
        // A point above the new face was above one of the two old faces that met at this edge, so
        // only their lists need testing. The lists can overlap; taken stops a point from being
        // added twice, and is reset for the next face.
        addOutsidePoints(face, edge.visibleFace);
        if (edge.neighbour != -1)
            addOutsidePoints(face, edge.neighbour);
        for (std::size_t m : takenList)
            taken[m] = 0;
        takenList.clear();
        faces.push_back(std::move(face));
        visibleStamp.push_back(0);
        enterEdges(static_cast<int>(faces.size() - 1));
    }
    // A dead face's outside list is never read again.
    for (int face : visible)
        std::vector<std::size_t>().swap(faces[static_cast<std::size_t>(face)].outside);
    processed[point] = 1;
}

// Finds the border between visible and hidden faces. An edge shared by two visible faces is
// skipped from both sides: two adjacent visible faces have six edge entries, two are skipped, and
// the remaining four each yield a new face.
void ConvexHullBuilder::collectHorizon(const std::vector<int>& visible, std::int64_t insertion)
{
    horizon.clear();
    for (int face : visible)
    {
        const HullFace& f = faces[static_cast<std::size_t>(face)];
        for (const auto& [from, to] : {std::pair{f.a, f.b}, std::pair{f.b, f.c}, std::pair{f.c, f.a}})
        {
            const int neighbour = neighbourAcross(face, from, to);
            // Stamps from earlier insertions differ from the current number, so they need no
            // clearing.
            if (neighbour == -1 || visibleStamp[static_cast<std::size_t>(neighbour)] != insertion)
                horizon.push_back({from, to, neighbour, face});
        }
    }
}

void ConvexHullBuilder::addOutsidePoints(HullFace& face, int sourceFace)
{
    // The new face is appended right after this, so its index is the current face count.
    const int index = static_cast<int>(faces.size());
    for (std::size_t m : faces[static_cast<std::size_t>(sourceFace)].outside)
    {
        if (processed[m] || taken[m] || !isAbove(face, m))
            continue;
        taken[m] = 1;
        takenList.push_back(m);
        face.outside.push_back(m);
        pointFaces[m].push_back(index);
    }
}

} // namespace qv::dsp
