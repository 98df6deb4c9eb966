#pragma once

#include "core/model/Vec3.h"
#include "core/scene/MeshTriangle.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv::orvela::core
{

/** Reads the part of the Wavefront OBJ format that the listener's head model uses: "v" lines
    (positions) and "f" lines (faces of three or more corners, each corner a v, v/vt, v//vn or
    v/vt/vn reference, negative ones counting back from the last vertex read). Faces become
    triangle fans round their first corner. Every other kind of line is skipped. Malformed input
    never reads out of bounds: an unreadable number counts as 0 and a face with a reference it
    cannot resolve is dropped. */
struct ObjMesh
{
    /** The triangles read, corners copied by value in face order. */
    std::vector<MeshTriangle> triangles;
    /** Per-axis minimum over every vertex read (used by a face or not); zero when none. */
    Vec3 boundsMin;
    /** Per-axis maximum over every vertex read; zero when none. */
    Vec3 boundsMax;

    /** Replaces the triangles and bounds with what the UTF-8 text holds (LF or CRLF lines).
        Returns true when at least one triangle was read. */
    bool parse(std::string_view text);
};

/** Resolves one corner reference of a face line against the vertexCount vertices read so far:
    the part before the first '/' must start with an optional '-' and decimal digits that fit a
    32-bit int (anything after the digits is ignored). 1-based when positive, counting back from
    the end when negative. Succeeds, setting index (0-based), only for 0 <= index < vertexCount. */
bool parseObjFaceIndex(const std::string& token, int vertexCount, int& index);

} // namespace qv::orvela::core
