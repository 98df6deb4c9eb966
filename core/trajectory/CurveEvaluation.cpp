#include "core/trajectory/CurveEvaluation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qv::orvela::core
{
namespace
{

float clampUnit(float t)
{
    if (std::isnan(t))
        return 0.0f;
    return std::clamp(t, 0.0f, 1.0f);
}

// Piecewise-linear lookup shared by both curves. `member` picks the value column. The caller has
// made sure there are at least two nodes and that t is a number in 0..1.
template <typename Node>
float interpolate(const std::vector<Node>& nodes, float t, float Node::*member)
{
    if (t <= nodes.front().time)
        return nodes.front().*member;
    if (t >= nodes.back().time)
        return nodes.back().*member;

    const auto later =
        std::upper_bound(nodes.begin(), nodes.end(), t, [](float time, const Node& node) { return time < node.time; });
    // Node lists come from files: a NaN node time defeats both end checks above and every
    // comparison of the bisection, which then lands past the end. Keep both neighbours inside.
    const auto index =
        std::clamp<std::ptrdiff_t>(later - nodes.begin(), 1, static_cast<std::ptrdiff_t>(nodes.size()) - 1);
    const Node& next = nodes[static_cast<std::size_t>(index)];
    const Node& previous = nodes[static_cast<std::size_t>(index - 1)];

    const float span = next.time - previous.time;
    if (!(span > 0.0f))
        return previous.*member;
    return previous.*member + (t - previous.time) / span * (next.*member - previous.*member);
}

// Nearest path index for a playback fraction, halves away from zero.
std::size_t pathIndexAt(const std::vector<MotionNode>& motion, float fraction, std::size_t count)
{
    const float last = static_cast<float>(count - 1);
    const float position = std::round(last * evaluateMotion(motion, fraction));
    if (!(position > 0.0f))
        return 0;
    return std::min(static_cast<std::size_t>(position), count - 1);
}

} // namespace

float evaluateMotion(const std::vector<MotionNode>& nodes, float t)
{
    const float clamped = clampUnit(t);
    if (nodes.size() < 2)
        return clamped;
    const float v = interpolate(nodes, clamped, &MotionNode::position);
    return std::clamp(v, 0.0f, 1.0f);
}

float evaluateStereoWidth(const std::vector<WidthNode>& nodes, float t)
{
    if (nodes.size() < 2)
        return 0.0f;
    const float v = interpolate(nodes, clampUnit(t), &WidthNode::width);
    return std::clamp(v, -180.0f, 180.0f);
}

bool hasStereoWidth(const std::vector<WidthNode>& nodes)
{
    return std::any_of(nodes.begin(), nodes.end(), [](const WidthNode& node) { return node.width != 0.0f; });
}

std::vector<float> sampleMotion(const std::vector<float>& levels, const std::vector<MotionNode>& motion)
{
    const std::size_t count = levels.size();
    if (count == 0)
        return {};

    std::vector<float> out(count, 0.0f);
    const float last = static_cast<float>(count - 1);
    std::size_t previous = pathIndexAt(motion, 0.0f, count);
    out[previous] = std::fabs(levels[0]);

    for (std::size_t i = 1; i < count; ++i)
    {
        const float level = std::fabs(levels[i]);
        const std::size_t k = pathIndexAt(motion, static_cast<float>(i) / last, count);
        out[k] = std::max(out[k], level);

        // Fill the path positions the motion skipped between the two samples.
        const float bridge = std::max(std::fabs(levels[i - 1]), level);
        for (std::size_t j = std::min(previous, k) + 1; j < std::max(previous, k); ++j)
            out[j] = std::max(out[j], bridge);
        previous = k;
    }
    return out;
}

} // namespace qv::orvela::core
