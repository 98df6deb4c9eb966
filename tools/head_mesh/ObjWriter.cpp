/*
 * Turns grid shells into OBJ text held in memory. Each shell goes to the newest object, which
 * collects vertex and face lines in separate strings, and text() joins them under a header.
 * Running totals number the vertices across all objects, so shells must be written out in the
 * order they were added.
 */
#include "ObjWriter.h"

#include <cmath>
#include <cstdio>

namespace
{
template <typename... Numbers>
void appendLine(std::string& out, const char* format, Numbers... numbers)
{
    // snprintf cuts a line off after 95 characters instead of overrunning the buffer.
    char line[96];
    std::snprintf(line, sizeof line, format, numbers...);
    out += line;
    out += "\r\n";
}

// Writes -0.0000 as 0.0000 so the text does not depend on the sign of rounding noise.
double tidy(double v)
{
    return std::abs(v) < 0.00005 ? 0.0 : v;
}
} // namespace

void ObjWriter::beginObject(const std::string& name, const std::string& material)
{
    objects.push_back({name, material, {}, {}});
}

void ObjWriter::addShell(const GridShell& shell)
{
    if (objects.empty())
        beginObject("object", "default");
    auto& object = objects.back();
    const auto normals = shell.computeNormals();
    for (size_t i = 0; i < shell.positions.size(); ++i)
    {
        const V3 p = shell.positions[i];
        appendLine(object.vertices, "v %.4f %.4f %.4f", tidy(p.x), tidy(p.y), tidy(p.z));
    }
    for (const auto& [u, v] : shell.uvs)
        appendLine(object.vertices, "vt %.4f %.4f", tidy(u), tidy(v));
    for (const V3 n : normals)
        appendLine(object.vertices, "vn %.4f %.4f %.4f", tidy(n.x), tidy(n.y), tidy(n.z));

    for (const auto& face : shell.faces)
    {
        object.faces += "f";
        for (const int index : face)
        {
            // OBJ indices start at 1 and run through the whole file: after a shell of 10 vertices,
            // index 0 of the next becomes 11. One number serves position, texture and normal, so
            // the shell needs equally many of each.
            const std::string ref = std::to_string(vertexTotal + index + 1);
            object.faces += " " + ref + "/" + ref + "/" + ref;
        }
        object.faces += "\r\n";
        ++faceTotal;
        // A polygon of n corners splits into n - 2 triangles, so a quad counts as 2.
        triangleTotal += static_cast<int>(face.size()) - 2;
    }
    // Raised only after the faces are written, because their references need the count before this
    // shell.
    vertexTotal += static_cast<int>(shell.positions.size());
}

std::string ObjWriter::text() const
{
    std::string out = "# Orvela listener head: skull, face, neck and ears, with the eyes apart\r\n";
    out += "# " + std::to_string(vertexTotal) + " vertices, " + std::to_string(faceTotal) + " faces, " +
           std::to_string(triangleTotal) + " triangles; model units are centimetres, face towards +z\r\n";
    out += "mtllib dummyhead.mtl\r\n";
    for (const auto& object : objects)
    {
        out += "o " + object.name + "\r\n";
        out += object.vertices;
        out += "usemtl " + object.material + "\r\n";
        out += "s 1\r\n";
        out += object.faces;
    }
    return out;
}
