#pragma once

#include "core/model/MotionNode.h"
#include "core/model/WidthNode.h"

#include <vector>

namespace qv::orvela::core
{

/** The path fraction 0..1 that the motion curve gives at playback fraction t (clamped to 0..1; a
    NaN counts as 0). Linear between nodes; with two nodes at one time the later one holds from
    that time on. Fewer than two nodes give t itself. Node times are expected in ascending order;
    an unsorted list or a NaN time gives an unspecified fraction but never reads outside it. */
float evaluateMotion(const std::vector<MotionNode>& nodes, float t);

/** The stereo width in degrees (-180..180) that the width curve gives at playback fraction t,
    evaluated like evaluateMotion. Fewer than two nodes give 0. */
float evaluateStereoWidth(const std::vector<WidthNode>& nodes, float t);

/** True when any node's width is other than 0 (a NaN counts as other); false for no nodes. */
bool hasStereoWidth(const std::vector<WidthNode>& nodes);

/** Redistributes a level envelope over playback time onto the path: the result has as many
    entries as levels, entry k standing for path fraction k / (count - 1). A fast stretch of the
    motion spreads a level over many path positions; a slow one stacks levels onto one position,
    keeping the largest. Levels are taken as absolute values. */
std::vector<float> sampleMotion(const std::vector<float>& levels, const std::vector<MotionNode>& motion);

} // namespace qv::orvela::core
