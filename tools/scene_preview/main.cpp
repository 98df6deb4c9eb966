// Renders the listener head and a furnished 6 x 3 x 5 m room with the scene's own geometry
// builders and camera, on the CPU, into head.png and room.png.
// Usage: orvela_scene_preview <dummyhead.obj> <output folder>

#include "PngWriter.h"
#include "SoftwareRasteriser.h"

#include "core/scene/ObjMesh.h"
#include "core/scene/OrbitCamera.h"
#include "core/scene/geometry/AxisGizmoGeometryBuilder.h"
#include "core/scene/geometry/EarLevelPlaneGeometryBuilder.h"
#include "core/scene/geometry/GridGeometryBuilder.h"
#include "core/scene/geometry/HaloGeometryBuilder.h"
#include "core/scene/geometry/HeadFillGeometryBuilder.h"
#include "core/scene/geometry/HeadWireGeometryBuilder.h"
#include "core/scene/geometry/SourceDropLineGeometryBuilder.h"
#include "core/scene/geometry/SourceGeometryBuilder.h"
#include "core/scene/geometry/SourceShadowGeometryBuilder.h"
#include "core/scene/geometry/TrajectoryGeometryBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

using namespace qv::orvela::core;

namespace
{
// The same colour as the 0xFF080B10 used for the fills below, written as fractions for the
// rasteriser.
constexpr std::array<float, 3> kBackground{8.0f / 255.0f, 11.0f / 255.0f, 16.0f / 255.0f};

// Splits from the top byte down, so 0xFFD9B49A becomes FF, D9, B4, 9A: alpha first, then red,
// green and blue.
PackedColour argb(std::uint32_t value)
{
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

// Hands the elements over without reordering, so Mat4 has to keep the column-major layout that the
// rasteriser reads.
SoftwareRasteriser::Matrix toMatrix(const Mat4& m)
{
    return m.m;
}

// Builds the mesh afresh on each call and treats anything that is not marked as triangles as line
// pairs.
void draw(SoftwareRasteriser& raster, const IGeometryBuilder& builder)
{
    const GeometryMesh mesh = builder.build();
    if (mesh.primitive == GeometryMesh::triangles)
        raster.drawTriangles(mesh.vertices);
    else
        raster.drawLines(mesh.vertices);
}

// Copies a panel into a larger image with its top left corner at (left, top).
void blit(std::vector<std::uint8_t>& image, int imageWidth, const std::vector<std::uint8_t>& panel, int panelWidth,
          int panelHeight, int left, int top)
{
    // Nothing is clipped, so the panel must lie wholly inside the image. With an image 1600 wide
    // and a panel at (400, 400), the first row lands at byte (400 * 1600 + 400) * 3 = 1921200.
    for (int y = 0; y < panelHeight; ++y)
        std::copy_n(panel.begin() + static_cast<std::ptrdiff_t>(y * panelWidth * 3), panelWidth * 3,
                    image.begin() + static_cast<std::ptrdiff_t>(((top + y) * imageWidth + left) * 3));
}

// The head alone from the front, the side, three quarters and behind: shaded in a skin tone on
// top, in the scene's own near-black fill with its light wireframe below.
bool writeHeadPreview(const std::vector<MeshTriangle>& head, const std::string& path)
{
    constexpr int panel = 400;
    // One camera position for each column, in the order front, side, three quarters and behind.
    // All look at a point just below the origin.
    const Vec3 eyes[] = {{0.0f, 0.02f, -0.55f}, {-0.55f, 0.02f, 0.0f}, {-0.4f, 0.1f, -0.38f}, {0.3f, 0.15f, 0.46f}};
    // Four columns by two rows of 400 pixel panels, so 1600 x 800 with three bytes a pixel.
    std::vector<std::uint8_t> image(static_cast<size_t>(panel * 4 * panel * 2 * 3));
    const HeadFillGeometryBuilder skin(head, argb(0xFFD9B49A));
    const HeadFillGeometryBuilder fill(head, argb(0xFF080B10));
    const HeadWireGeometryBuilder wire(head, argb(0xFF7EC8FF));
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 4; ++k)
        {
            // A new rasteriser for each panel starts with a clean background and empty depths, so
            // no view hides parts of the next.
            SoftwareRasteriser raster(panel, panel, kBackground);
            raster.setCamera(toMatrix(makeLookAtMatrix(eyes[k], {0, -0.01f, 0}, {0, 1, 0})),
                             toMatrix(makePerspectiveMatrix(32.0f, 1.0f, 0.05f, 10.0f)));
            if (row == 0)
            {
                draw(raster, skin);
            }
            else
            {
                // The fill has to come first: it writes the depths that hide the wires on the far
                // side of the head. Lines write no depth, so a fill drawn later would paint over
                // them.
                draw(raster, fill);
                draw(raster, wire);
            }
            blit(image, panel * 4, raster.toRgb(), panel, panel, k * panel, row * panel);
        }
    return writeRgbPng(path, panel * 4, panel * 2, image);
}

// Supplies two made-up gestures that exercise different drawing: a closed path with a single
// source, and an open one with a stereo pair.
std::vector<TrajectoryVisual> sampleGestures()
{
    TrajectoryVisual bee;
    bee.name = "Bee";
    bee.colour = "ff4fc3f7";
    // Runs to 48 inclusive, giving 49 points of which the last falls on the first, so the loop
    // closes.
    for (int i = 0; i <= 48; ++i)
    {
        const float a = 6.2831853f * static_cast<float>(i) / 48.0f;
        // The height swings at twice the rate of the turn, so it rises and dips twice a round. A
        // quarter of the way, at i = 12, the point is at about (1.65, 0, 0).
        bee.path.push_back({1.65f * std::sin(a), 0.5f * std::sin(2.0f * a), -1.4f * std::cos(a)});
    }
    // Point 10 lies 75 degrees round, at about (1.59, 0.25, -0.36), so the source sits exactly on
    // its path.
    bee.source = bee.path[10];
    bee.level = 0.8f;

    TrajectoryVisual waves;
    waves.name = "Ocean Waves";
    waves.colour = "ffffb74d";
    waves.path = {{-2.7f, -0.8f, -0.9f}, {-0.9f, -0.9f, -1.9f}, {1.0f, -0.9f, -1.9f}, {2.7f, -0.8f, -0.9f}};
    // This is the second path point, and the stereo pair lies evenly about it: x -1.3 and -0.5
    // average -0.9, z -1.7 and -2.1 average -1.9.
    waves.source = {-0.9f, -0.9f, -1.9f};
    waves.stereo = true;
    waves.leftSource = {-1.3f, -0.9f, -1.7f};
    waves.rightSource = {-0.5f, -0.9f, -2.1f};
    waves.leftLevel = 0.6f;
    waves.rightLevel = 0.9f;
    waves.level = 0.9f;
    return {bee, waves};
}

// The room as the observe view first shows it, and the listener seen from close by.
bool writeRoomPreview(const std::vector<MeshTriangle>& head, const std::string& path)
{
    constexpr int width = 960;
    constexpr int height = 700;
    const float roomWidth = 6.0f, roomHeight = 3.0f, roomDepth = 5.0f;
    // Declared before the builders that take it, so it outlives them whether they copy it or refer
    // to it.
    const auto gestures = sampleGestures();
    const GridGeometryBuilder grid(roomWidth, roomHeight, roomDepth, argb(0xFF28313F), argb(0xFF3A6AD8),
                                   argb(0xFF080B10));
    const EarLevelPlaneGeometryBuilder plane(roomWidth, roomDepth, argb(0xFF7EC8FF));
    const HeadFillGeometryBuilder fill(head, argb(0xFF080B10));
    const HeadWireGeometryBuilder wire(head, argb(0xFF7EC8FF));
    const TrajectoryGeometryBuilder paths(gestures);
    const SourceGeometryBuilder sources(gestures, argb(0xFF080B10));
    const HaloGeometryBuilder halos(gestures);
    const SourceDropLineGeometryBuilder drops(gestures);
    const SourceShadowGeometryBuilder shadows(gestures);

    OrbitCamera camera;
    SoftwareRasteriser raster(width, height, kBackground);
    // The aspect ratio must match the raster, 960 / 700 or about 1.37, or the room would look
    // stretched.
    raster.setCamera(toMatrix(camera.getViewMatrix()),
                     toMatrix(camera.getProjectionMatrix(static_cast<float>(width) / height)));
    // Opaque first, then the translucent layers, as the renderer orders them.
    for (const IGeometryBuilder* builder : std::initializer_list<const IGeometryBuilder*>{
             &grid, &fill, &wire, &paths, &sources, &drops, &plane, &shadows, &halos})
        draw(raster, *builder);

    // An inset of the listener from 0.7 m, so the head can be seen at all beside a 6 m room.
    constexpr int inset = 240;
    // A second camera keeps the close-up from moving the main view. The ratio 0.7 / 8 is 0.0875,
    // and its natural logarithm, about -2.44, is what zoom receives.
    OrbitCamera close;
    close.zoom(std::log(0.7f / 8.0f));
    SoftwareRasteriser zoomed(inset, inset, kBackground);
    zoomed.setCamera(toMatrix(close.getViewMatrix()), toMatrix(close.getProjectionMatrix(1.0f)));
    draw(zoomed, grid);
    draw(zoomed, fill);
    draw(zoomed, wire);
    auto image = raster.toRgb();
    // Placed at left 960 - 240 = 720 and top 0, the inset replaces the upper right corner of the
    // finished room picture.
    blit(image, width, zoomed.toRgb(), inset, inset, width - inset, 0);
    return writeRgbPng(path, width, height, image);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <dummyhead.obj> <output folder>\n", argv[0]);
        return 2;
    }
    // There is no separate test for opening: a file that cannot be opened reads as empty text, and
    // the result of parse decides what follows. Binary mode passes line endings on unchanged.
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ObjMesh mesh;
    if (!mesh.parse(text))
    {
        std::fprintf(stderr, "no triangles in %s\n", argv[1]);
        return 1;
    }
    // The extents let the user see whether the model has the scale and position that the fixed
    // cameras expect.
    std::printf("%zu triangles, extents x %.3f..%.3f, y %.3f..%.3f, z %.3f..%.3f\n", mesh.triangles.size(),
                mesh.boundsMin.x, mesh.boundsMax.x, mesh.boundsMin.y, mesh.boundsMax.y, mesh.boundsMin.z,
                mesh.boundsMax.z);
    const std::string folder = argv[2];
    // If the head picture fails, the room is not tried. The folder must already exist, as writing
    // a file does not create it.
    const bool ok = writeHeadPreview(mesh.triangles, folder + "/head.png") &&
                    writeRoomPreview(mesh.triangles, folder + "/room.png");
    if (!ok)
        std::fprintf(stderr, "cannot write the previews to %s\n", folder.c_str());
    return ok ? 0 : 1;
}
