#pragma once

#include <array>
#include <cstdint>
#include <vector>

/** Draws the scene's coloured vertex lists (seven floats a vertex: x, y, z, r, g, b, a) into an
    RGB image with a depth buffer, the way the OpenGL view would, but on the CPU: triangles get a
    simple two-sided diffuse light so that shape reads without textures, lines are drawn one pixel
    wide, and translucent triangles blend over what is already drawn without hiding it. */
class SoftwareRasteriser
{
public:
    using Matrix = std::array<float, 16>; // column-major, element 4c + r

    SoftwareRasteriser(int width, int height, std::array<float, 3> background);

    /** Sets the camera: world to eye, then eye to clip space. */
    void setCamera(const Matrix& view, const Matrix& projection);

    /** Fills every three vertices as one triangle. */
    void drawTriangles(const std::vector<float>& vertices);

    /** Draws every two vertices as one line segment. */
    void drawLines(const std::vector<float>& vertices);

    /** The image as 8-bit RGB, rows top to bottom. */
    std::vector<std::uint8_t> toRgb() const;

private:
    struct ScreenPoint
    {
        float x = 0.0f, y = 0.0f, depth = 0.0f;
        bool valid = false;
    };
    ScreenPoint project(const float* vertex) const;
    void blendPixel(int x, int y, float depth, const std::array<float, 4>& colour, bool writeDepth);

    int width;
    int height;
    std::vector<float> colours;
    std::vector<float> depths;
    Matrix view{};
    Matrix projection{};
};
