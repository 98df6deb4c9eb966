#pragma once

#include <array>
#include <cstddef>

namespace qv::dsp
{

/** The answer of ISphericalTriangulation::findTriangle: three vertex indices and the weights
    that blend them into the asked direction. */
struct TriangleWeights
{
    /** Vertex indices, in the triangle's stored order. */
    std::array<std::size_t, 3> vertex{};
    /** Non-negative weights in the order of `vertex`, summing to 1 (or all 0 for a triangle
        that cannot be solved). */
    std::array<float, 3> weight{};
};

} // namespace qv::dsp
