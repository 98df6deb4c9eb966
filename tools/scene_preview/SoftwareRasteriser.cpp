/*
 * Projects coloured vertices to pixels and blends them into a float image guarded by a depth
 * buffer. Triangles and lines both pass through project and end in blendPixel, which holds the
 * depth test and the blending. The camera must be set before drawing, since the zero matrices it
 * starts with make every vertex invalid. Draw order matters too: only opaque triangles write
 * depth, so they should come before lines and translucent layers.
 */
#include "SoftwareRasteriser.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Multiplies a column-major matrix by a column vector: row r takes elements r, 4 + r, 8 + r and 12
// + r.
std::array<float, 4> transform(const SoftwareRasteriser::Matrix& m, const std::array<float, 4>& v)
{
    std::array<float, 4> out{};
    for (int r = 0; r < 4; ++r)
        out[static_cast<size_t>(r)] = m[static_cast<size_t>(r)] * v[0] + m[static_cast<size_t>(4 + r)] * v[1] +
                                      m[static_cast<size_t>(8 + r)] * v[2] + m[static_cast<size_t>(12 + r)] * v[3];
    return out;
}

// In eye space, so the light follows the camera: from the viewer's upper left.
constexpr float kLight[3] = {-0.4f, 0.55f, 0.73f};
} // namespace

// Depths start at infinity so that the first finite depth at a pixel passes the test.
SoftwareRasteriser::SoftwareRasteriser(int widthIn, int heightIn, std::array<float, 3> background)
    : width(widthIn),
      height(heightIn),
      colours(static_cast<size_t>(widthIn * heightIn) * 3),
      depths(static_cast<size_t>(widthIn * heightIn), std::numeric_limits<float>::infinity())
{
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = background[i % 3];
}

void SoftwareRasteriser::setCamera(const Matrix& viewIn, const Matrix& projectionIn)
{
    view = viewIn;
    projection = projectionIn;
}

SoftwareRasteriser::ScreenPoint SoftwareRasteriser::project(const float* vertex) const
{
    const auto eye = transform(view, {vertex[0], vertex[1], vertex[2], 1.0f});
    const auto clip = transform(projection, eye);
    if (clip[3] <= 1e-4f)
        return {}; // behind the camera: the scenes we preview never need clipping
    // Dividing by w gives -1..1 across the view. Screen y is flipped because rows run downwards:
    // at a height of 700, +1 becomes row 0 and -1 becomes 700.
    const float ndcX = clip[0] / clip[3];
    const float ndcY = clip[1] / clip[3];
    return {(ndcX * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - ndcY * 0.5f) * static_cast<float>(height),
            clip[2] / clip[3], true};
}

void SoftwareRasteriser::blendPixel(int x, int y, float depth, const std::array<float, 4>& colour, bool writeDepth)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const size_t index = static_cast<size_t>(y * width + x);
    // Nearer is smaller, and on equal depth what was drawn first stays.
    if (depth >= depths[index])
        return;
    if (writeDepth)
        depths[index] = depth;
    // Plain alpha blending: 0.4 at alpha 0.25 over 0.8 gives 0.8 * 0.75 + 0.4 * 0.25 = 0.7.
    for (size_t c = 0; c < 3; ++c)
        colours[index * 3 + c] = colours[index * 3 + c] * (1.0f - colour[3]) + colour[c] * colour[3];
}

void SoftwareRasteriser::drawTriangles(const std::vector<float>& vertices)
{
    // A triangle takes 21 floats, three vertices of seven; an incomplete rest at the end is
    // ignored.
    for (size_t t = 0; t + 21 <= vertices.size(); t += 21)
    {
        const float* v[3] = {&vertices[t], &vertices[t + 7], &vertices[t + 14]};
        const ScreenPoint p[3] = {project(v[0]), project(v[1]), project(v[2])};
        if (!p[0].valid || !p[1].valid || !p[2].valid)
            continue;

        // Diffuse light from the face normal, either side lit alike (nothing is culled).
        const float e1[3] = {v[1][0] - v[0][0], v[1][1] - v[0][1], v[1][2] - v[0][2]};
        const float e2[3] = {v[2][0] - v[0][0], v[2][1] - v[0][1], v[2][2] - v[0][2]};
        const float world[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                e1[0] * e2[1] - e1[1] * e2[0]};
        float n[3];
        // Only the rotation part of the view is applied, because a normal is a direction and must
        // not be moved.
        for (size_t r = 0; r < 3; ++r)
            n[r] = view[r] * world[0] + view[4 + r] * world[1] + view[8 + r] * world[2];
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // Corners on one line or in one point have no normal, and going on would divide by zero.
        if (length <= 0.0f)
            continue;
        const float lightLength = std::sqrt(kLight[0] * kLight[0] + kLight[1] * kLight[1] + kLight[2] * kLight[2]);
        const float diffuse = std::abs(n[0] * kLight[0] + n[1] * kLight[1] + n[2] * kLight[2]) / (length * lightLength);
        // The shade runs from 0.35 for a face edge-on to the light up to 1 for one facing it. The
        // first vertex supplies colour and alpha for the whole triangle.
        const float shade = 0.35f + 0.65f * diffuse;
        const std::array<float, 4> colour{v[0][3] * shade, v[0][4] * shade, v[0][5] * shade, v[0][6]};
        const bool opaque = colour[3] >= 0.999f;

        // Twice the signed area on screen. Its sign depends on the winding, and dividing the
        // weights by it makes them positive inside for either winding.
        const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        if (std::abs(area) < 1e-9f)
            continue;
        const int minX = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
        const int maxX = std::min(width - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
        const int minY = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
        const int maxY = std::min(height - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x)
            {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                // Each weight is the share of the area opposite its corner; the three add up to 1,
                // and a negative one means the pixel centre lies outside.
                const float w0 = ((p[1].x - px) * (p[2].y - py) - (p[2].x - px) * (p[1].y - py)) / area;
                const float w1 = ((p[2].x - px) * (p[0].y - py) - (p[0].x - px) * (p[2].y - py)) / area;
                const float w2 = 1.0f - w0 - w1;
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f)
                    continue;
                blendPixel(x, y, w0 * p[0].depth + w1 * p[1].depth + w2 * p[2].depth, colour, opaque);
            }
    }
}

void SoftwareRasteriser::drawLines(const std::vector<float>& vertices)
{
    for (size_t s = 0; s + 14 <= vertices.size(); s += 14)
    {
        const ScreenPoint a = project(&vertices[s]);
        const ScreenPoint b = project(&vertices[s + 7]);
        if (!a.valid || !b.valid)
            continue;
        const std::array<float, 4> colour{vertices[s + 3], vertices[s + 4], vertices[s + 5], vertices[s + 6]};
        // One step per pixel along the longer axis leaves no gaps: from (10, 20) to (14, 22) takes
        // 4 steps and sets 5 pixels. The minimum of 1 keeps the division below valid when both
        // ends meet.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)))));
        for (int i = 0; i <= steps; ++i)
        {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            // A small bias keeps lines lying on a surface (the wireframe) in front of it.
            const float depth = a.depth + (b.depth - a.depth) * f - 2e-5f;
            blendPixel(static_cast<int>(a.x + (b.x - a.x) * f), static_cast<int>(a.y + (b.y - a.y) * f), depth, colour,
                       false);
        }
    }
}

std::vector<std::uint8_t> SoftwareRasteriser::toRgb() const
{
    std::vector<std::uint8_t> rgb(colours.size());
    for (size_t i = 0; i < colours.size(); ++i)
        rgb[i] = static_cast<std::uint8_t>(std::lround(std::clamp(colours[i], 0.0f, 1.0f) * 255.0f));
    return rgb;
}
