#pragma once

#include <algorithm>
#include <cmath>

/** The little vector algebra the head modeller needs: centimetres, x to the head's left,
    y up, z out of the face. */
struct V3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline V3 operator+(V3 a, V3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(V3 a, V3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(V3 a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
inline double dot(V3 a, V3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline V3 cross(V3 a, V3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(V3 a)
{
    return std::sqrt(dot(a, a));
}
inline V3 normalised(V3 a)
{
    const double l = length(a);
    return l > 0.0 ? a * (1.0 / l) : V3{};
}

inline double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

inline double mix(double a, double b, double t)
{
    return a + (b - a) * t;
}

constexpr double kPi = 3.14159265358979323846;
