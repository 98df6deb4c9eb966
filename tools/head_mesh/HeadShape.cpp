#include "HeadShape.h"

namespace headshape
{
namespace
{
// Distance bound of an axis-aligned ellipsoid: exact on the surface, close nearby.
double ellipsoid(V3 p, V3 centre, V3 radii)
{
    const V3 q = p - centre;
    const V3 a{q.x / radii.x, q.y / radii.y, q.z / radii.z};
    const V3 b{a.x / radii.x, a.y / radii.y, a.z / radii.z};
    const double k0 = length(a);
    const double k1 = length(b);
    return k1 > 0.0 ? k0 * (k0 - 1.0) / k1 : -std::min({radii.x, radii.y, radii.z});
}

// A cone with rounded ends between a (radius ra) and b (radius rb).
double roundCone(V3 p, V3 a, double ra, V3 b, double rb)
{
    const V3 ab = b - a;
    const double t = std::clamp(dot(p - a, ab) / dot(ab, ab), 0.0, 1.0);
    return length(p - (a + ab * t)) - mix(ra, rb, t);
}

// Union and difference that round off the seam over a width of k.
double blend(double a, double b, double k)
{
    const double h = std::max(k - std::abs(a - b), 0.0) / k;
    return std::min(a, b) - h * h * k * 0.25;
}
double carve(double a, double b, double k)
{
    return -blend(-a, b, k);
}

V3 mirrored(V3 p)
{
    return {-p.x, p.y, p.z};
}

double skull(V3 p)
{
    return ellipsoid(p, {0.0, 2.0, -0.9}, {7.3, 9.0, 9.8});
}

// The lower face narrows towards the chin.
double jaw(V3 p)
{
    const double taper = mix(0.8, 1.0, smoothstep(-11.5, -3.0, p.y));
    const V3 q{p.x / taper, p.y, p.z};
    return ellipsoid(q, {0.0, -4.0, 1.6}, {6.6, 7.4, 7.0}) * taper;
}

double chin(V3 p)
{
    return ellipsoid(p, {0.0, -9.9, 6.6}, {2.5, 1.7, 1.9});
}

// The rounded front of the upper and lower jaw that the lips lie on.
double muzzle(V3 p)
{
    return ellipsoid(p, {0.0, -5.9, 5.9}, {3.7, 3.3, 2.8});
}

double cheeks(V3 p)
{
    const V3 q{std::abs(p.x), p.y, p.z};
    return ellipsoid(q, {4.0, -1.3, 5.7}, {2.4, 2.0, 2.3});
}

double brow(V3 p)
{
    return ellipsoid(p, {0.0, 3.3, 7.7}, {5.0, 0.9, 1.15});
}

double nose(V3 p)
{
    const double bridge = roundCone(p, {0.0, 2.3, 8.5}, 0.65, {0.0, -2.1, 10.5}, 0.85);
    const double tip = ellipsoid(p, {0.0, -2.35, 10.35}, {1.05, 0.9, 0.95});
    const V3 q{std::abs(p.x), p.y, p.z};
    const double wings = ellipsoid(q, {1.2, -2.75, 9.35}, {0.85, 0.7, 0.85});
    return blend(blend(bridge, tip, 0.9), wings, 0.7);
}

double lips(V3 p)
{
    const double upper = ellipsoid(p, {0.0, -5.5, 8.5}, {2.1, 0.55, 0.7});
    const double lower = ellipsoid(p, {0.0, -6.6, 8.3}, {1.8, 0.6, 0.7});
    return blend(upper, lower, 0.4);
}

double neck(V3 p)
{
    const double dx = p.x / 5.1;
    const double dz = (p.z + 1.0) / 5.5;
    const double round = (std::sqrt(dx * dx + dz * dz) - 1.0) * 5.1;
    const double bottom = -18.5 - p.y;
    const double top = p.y + 3.0;
    // The cut at the bottom is rounded off so the rim does not break up into spikes.
    return std::max(-blend(-round, -bottom, 1.2), top);
}

double eyeSockets(V3 p)
{
    const V3 q{std::abs(p.x), p.y, p.z};
    return ellipsoid(q, {3.1, 1.05, 8.65}, {1.5, 0.95, 0.95});
}

double mouthSlit(V3 p)
{
    return ellipsoid(p, {0.0, -6.05, 8.9}, {1.8, 0.05, 0.7});
}
} // namespace

double skinDistance(V3 p)
{
    double d = blend(skull(p), jaw(p), 3.0);
    d = blend(d, muzzle(p), 2.0);
    d = blend(d, chin(p), 2.5);
    d = blend(d, cheeks(p), 2.5);
    d = blend(d, brow(p), 2.5);
    d = carve(d, eyeSockets(p), 1.6);
    d = blend(d, lips(p), 0.9);
    d = carve(d, mouthSlit(p), 0.15);
    d = blend(d, nose(p), 1.1);
    d = blend(d, neck(p), 2.5);
    return d;
}

V3 rayOrigin()
{
    return {0.0, -1.0, 0.0};
}

V3 projectToSkin(V3 direction)
{
    // March in from well outside the head; the first step that lands inside brackets the
    // outermost crossing, which bisection then pins down.
    const V3 origin = rayOrigin();
    constexpr double farCm = 40.0;
    constexpr double stepCm = 0.04;
    double outside = farCm;
    double inside = 0.0;
    for (double t = farCm; t > 0.0; t -= stepCm)
    {
        if (skinDistance(origin + direction * t) <= 0.0)
        {
            inside = t;
            break;
        }
        outside = t;
    }
    for (int i = 0; i < 40; ++i)
    {
        const double mid = 0.5 * (inside + outside);
        (skinDistance(origin + direction * mid) <= 0.0 ? inside : outside) = mid;
    }
    return origin + direction * (0.5 * (inside + outside));
}

V3 skinNormal(V3 p)
{
    constexpr double h = 0.01;
    const V3 gradient{skinDistance(p + V3{h, 0, 0}) - skinDistance(p - V3{h, 0, 0}),
                      skinDistance(p + V3{0, h, 0}) - skinDistance(p - V3{0, h, 0}),
                      skinDistance(p + V3{0, 0, h}) - skinDistance(p - V3{0, 0, h})};
    return normalised(gradient);
}

V3 pullToSkin(V3 p)
{
    for (int i = 0; i < 6; ++i)
    {
        const double d = skinDistance(p);
        if (std::abs(d) < 1e-5)
            break;
        p = p - skinNormal(p) * d;
    }
    return p;
}

V3 earPoint(double theta, double phi, bool mirrorX)
{
    // Outline in the ear's own plane: u up, v towards the back; taller than wide, fuller at
    // the top, with a narrower lobe below.
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const double height = s > 0.0 ? 3.4 : 2.9;
    const double width = 1.75 * (1.0 + 0.22 * s) * (s < -0.6 ? mix(1.0, 0.75, (-s - 0.6) / 0.4) : 1.0);
    const double r = std::cos(phi);
    const double u = r * height * s;
    double v = r * width * c;

    // The outer face is cupped (the concha) inside a raised rim (the helix).
    const double halfThickness = 0.55;
    double w = halfThickness * std::sin(phi);
    if (phi > 0.0)
        w -= 0.75 * (1.0 - smoothstep(0.45, 0.85, r)) * (u > -1.8 ? 1.0 : 0.4);

    // Stand the ear on the side of the head: tilted back at the top, flared out behind.
    const double tilt = 0.28;
    const double flare = 0.42;
    const double u1 = u * std::cos(tilt) + v * std::sin(tilt);
    const double v1 = -u * std::sin(tilt) + v * std::cos(tilt);
    v = v1;
    const double x = w * std::cos(flare) + (v + 1.75) * std::sin(flare);
    const double z = -v * std::cos(flare) + w * std::sin(flare);
    const V3 plusX{6.9 + x, -0.3 + u1, -0.8 + z};
    return mirrorX ? mirrored(plusX) : plusX;
}

V3 eyeCentre(bool mirrorX)
{
    // Sit the eyeball so that it shows a little in front of the bottom of its socket.
    constexpr double x = 3.1;
    constexpr double y = 1.05;
    double z = 20.0;
    while (z > 0.0 && skinDistance({x, y, z}) > 0.0)
        z -= 0.01;
    const V3 plusX{x, y, z - eyeRadius() + 0.45};
    return mirrorX ? mirrored(plusX) : plusX;
}

double eyeRadius()
{
    return 1.2;
}
} // namespace headshape
