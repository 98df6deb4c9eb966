// Models the listener's head for the 3D scene and writes it as OBJ text: one object for the head
// (skin sampled along rays from inside the skull, plus both ears as shells of their own) and one
// for the two eyeballs. Usage: orvela_head_mesh <output.obj>

#include "GridShell.h"
#include "HeadShape.h"
#include "ObjWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Rings and columns of the skin grid. The columns are packed towards the face and the rings
// towards eye and mouth height, where the features need them.
constexpr int kSkinRings = 46;
constexpr int kSkinColumns = 68;
constexpr int kRelaxPasses = 4;

double faceWeightedLongitude(double theta)
{
    // theta 0..2pi, 0 at the face; the map keeps 0 and pi fixed and halves the spacing at 0.
    const double t = theta <= kPi ? theta / kPi : (theta - 2.0 * kPi) / kPi;
    const double warped = t * (0.5 + 0.5 * t * t);
    return warped * kPi;
}

double featureWeightedLatitude(double phi)
{
    // phi -pi/2..pi/2; denser near the middle of the face, sparser on the crown and the neck.
    const double t = phi / (kPi / 2.0);
    return (kPi / 2.0) * t * (0.6 + 0.4 * t * t);
}

V3 skinPoint(double theta, double phi)
{
    const double th = faceWeightedLongitude(theta);
    const double ph = featureWeightedLatitude(phi);
    const V3 direction{std::cos(ph) * std::sin(th), std::sin(ph), std::cos(ph) * std::cos(th)};
    return headshape::projectToSkin(direction);
}

GridShell eyeball(bool mirrorX)
{
    const V3 centre = headshape::eyeCentre(mirrorX);
    const double r = headshape::eyeRadius();
    return GridShell::make(
        7, 16,
        [centre, r](double theta, double phi) {
            return centre + V3{std::cos(phi) * std::sin(theta), std::sin(phi), std::cos(phi) * std::cos(theta)} * r;
        });
}

GridShell ear(bool mirrorX)
{
    return GridShell::make(7, 22,
                           [mirrorX](double theta, double phi) { return headshape::earPoint(theta, phi, mirrorX); });
}

// Ray sampling leaves long, thin faces wherever the skin runs almost along the rays (under the
// chin, round the nose and lips). Sliding every vertex towards the middle of its neighbours
// within the skin's tangent plane, then back onto the skin, evens them out without losing shape.
void relaxOnSkin(GridShell& shell, int iterations)
{
    std::vector<std::vector<int>> neighbours(shell.positions.size());
    for (const auto& face : shell.faces)
        for (size_t k = 0; k < face.size(); ++k)
        {
            const int a = face[k];
            const int b = face[(k + 1) % face.size()];
            neighbours[static_cast<size_t>(a)].push_back(b);
            neighbours[static_cast<size_t>(b)].push_back(a);
        }
    for (int pass = 0; pass < iterations; ++pass)
    {
        auto moved = shell.positions;
        for (size_t i = 0; i < moved.size(); ++i)
        {
            V3 centre{};
            for (const int n : neighbours[i])
                centre = centre + shell.positions[static_cast<size_t>(n)];
            centre = centre * (1.0 / static_cast<double>(neighbours[i].size()));
            const V3 normal = headshape::skinNormal(shell.positions[i]);
            V3 step = centre - shell.positions[i];
            step = step - normal * dot(step, normal);
            moved[i] = headshape::pullToSkin(shell.positions[i] + step * 0.5);
        }
        shell.positions = std::move(moved);
    }
}

bool writeAtomically(const std::filesystem::path& target, const std::string& text)
{
    const auto temporary = std::filesystem::path(target.string() + ".part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out)
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    return !error;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output.obj>\n", argv[0]);
        return 2;
    }
    ObjWriter writer;
    writer.beginObject("Head", "skin");
    auto skin = GridShell::make(kSkinRings, kSkinColumns, skinPoint);
    relaxOnSkin(skin, kRelaxPasses);
    writer.addShell(skin);
    writer.addShell(ear(false));
    writer.addShell(ear(true));
    writer.beginObject("Eyes", "eye");
    writer.addShell(eyeball(false));
    writer.addShell(eyeball(true));

    if (!writeAtomically(argv[1], writer.text()))
    {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("head mesh: %d vertices, %d faces, %d triangles\n", writer.vertexCount(), writer.faceCount(),
                writer.triangleCount());
    return 0;
}
