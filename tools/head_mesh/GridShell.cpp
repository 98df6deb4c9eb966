/*
 * Samples a surface function into a closed polygon mesh and derives its volume and normals. The
 * vertex order is fixed: first pole, rings, last pole; make computes face indices from that order.
 * It then uses signedVolume to settle the winding, which decides the side that computeNormals
 * points to.
 */
#include "GridShell.h"

#include <algorithm>

GridShell GridShell::make(int rings, int columns, const std::function<V3(double, double)>& surface)
{
    GridShell shell;
    shell.positions.push_back(surface(0.0, -kPi / 2.0));
    shell.uvs.emplace_back(0.5, 0.0);
    for (int i = 1; i <= rings; ++i)
    {
        // Dividing by rings + 1 keeps rings off the poles: three rings lie at -45, 0 and 45
        // degrees.
        const double phi = -kPi / 2.0 + kPi * i / (rings + 1);
        for (int j = 0; j < columns; ++j)
        {
            const double theta = 2.0 * kPi * j / columns;
            shell.positions.push_back(surface(theta, phi));
            shell.uvs.emplace_back(static_cast<double>(j) / columns, static_cast<double>(i) / (rings + 1));
        }
    }
    shell.positions.push_back(surface(0.0, kPi / 2.0));
    shell.uvs.emplace_back(0.5, 1.0);

    const int top = static_cast<int>(shell.positions.size()) - 1;
    // Index 0 is the first pole. The modulo closes the seam: with 8 columns, ring(2, 8) is 9, the
    // same as ring(2, 0).
    auto ring = [columns](int i, int j) { return 1 + (i - 1) * columns + (j % columns); };
    auto add = [&shell](std::vector<int> face) { shell.faces.push_back(std::move(face)); };
    for (int j = 0; j < columns; ++j)
        add({0, ring(1, j + 1), ring(1, j)});
    for (int i = 1; i < rings; ++i)
        for (int j = 0; j < columns; ++j)
            add({ring(i, j), ring(i, j + 1), ring(i + 1, j + 1), ring(i + 1, j)});
    for (int j = 0; j < columns; ++j)
        add({top, ring(rings, j), ring(rings, j + 1)});
    // All faces are wound consistently with each other, so one sign decides for the whole shell.
    if (shell.signedVolume() < 0.0)
        for (auto& face : shell.faces)
            std::reverse(face.begin(), face.end());
    return shell;
}

double GridShell::signedVolume() const
{
    double sixTimesVolume = 0.0;
    for (const auto& face : faces)
    {
        const V3 a = positions[static_cast<size_t>(face[0])];
        // Fans each face into triangles from its first corner; each triple product is six times a
        // signed tetrahedron volume from the origin.
        for (size_t k = 2; k < face.size(); ++k)
            sixTimesVolume +=
                dot(a, cross(positions[static_cast<size_t>(face[k - 1])], positions[static_cast<size_t>(face[k])]));
    }
    return sixTimesVolume / 6.0;
}

std::vector<V3> GridShell::computeNormals() const
{
    std::vector<V3> normals(positions.size());
    for (const auto& face : faces)
    {
        // A polygon's cross-product sum is twice its vector area, so big faces weigh more.
        V3 area{};
        for (size_t k = 0; k < face.size(); ++k)
            area = area + cross(positions[static_cast<size_t>(face[k])],
                                positions[static_cast<size_t>(face[(k + 1) % face.size()])]);
        for (const int index : face)
            normals[static_cast<size_t>(index)] = normals[static_cast<size_t>(index)] + area;
    }
    for (auto& n : normals)
        n = normalised(n);
    return normals;
}
