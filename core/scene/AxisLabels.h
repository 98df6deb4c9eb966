#pragma once

#include "core/model/Vec3.h"

#include <array>

namespace qv::orvela::core
{

/** One axis of the scene's orientation gizmo: its label and its unit direction in the world
    frame (x right, y up, z towards the back). */
struct AxisLabel
{
    /** The label drawn at the axis end. */
    const char* text;
    /** Unit direction of the axis. */
    Vec3 direction;
};

/** The gizmo's axes in the order they are built and labelled. */
inline constexpr std::array<AxisLabel, 3> kAxisLabels = {{
    {"FRONT", {0.0f, 0.0f, -1.0f}},
    {"LEFT", {-1.0f, 0.0f, 0.0f}},
    {"UP", {0.0f, 1.0f, 0.0f}},
}};

} // namespace qv::orvela::core
