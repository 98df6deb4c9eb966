#pragma once

#include "ModelMaths.h"

/** The shape of the listener's head as an implicit surface: negative inside, positive outside,
    roughly the distance to the skin in centimetres. Skull, jaw, nose, lips, brow, cheeks and
    neck are blended ellipsoids and cones; the ears and eyes are separate shells (earPoint,
    eyeCentre), because a flap of ear cannot be reached by rays from the head's centre. */
namespace headshape
{
/** Signed distance (approximate) from p to the skin of head and neck. */
double skinDistance(V3 p);

/** The point inside the head from which the skin is sampled along rays. */
V3 rayOrigin();

/** Where the outermost skin lies along the ray from rayOrigin() in the given unit direction. */
V3 projectToSkin(V3 direction);

/** The skin point nearest to p, found by stepping along the distance field's gradient. */
V3 pullToSkin(V3 p);

/** Unit outward normal of the skin at (or near) p. */
V3 skinNormal(V3 p);

/** A point of the shell of the ear on the +x side (mirrorX gives the other ear); theta runs once around
    the ear's outline, phi from the inner face (-pi/2) to the outer face (+pi/2). */
V3 earPoint(double theta, double phi, bool mirrorX);

/** Centre of the eyeball on the +x side (mirrorX gives the other eye). */
V3 eyeCentre(bool mirrorX);

/** Radius of each eyeball. */
double eyeRadius();
} // namespace headshape
