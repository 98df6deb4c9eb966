/*
 * Draws a room's floor plan from the last size set. The setters store the values unchecked, and
 * those for width and depth ask for a repaint; paint then takes its geometry from getFloorBounds,
 * which does the checking and returns an empty rectangle when only the panel can be drawn.
 */
#include "editor/panels/room/RoomPreviewPlaceholder.h"

#include "editor/shell/EditorPalette.h"
#include "editor/shell/EditorTheme.h"

#include <cmath>

namespace qv::orvela
{
namespace
{
constexpr float floorMargin = 24.0f;
constexpr float listenerDiameter = 8.0f;

bool isDrawable(float metres)
{
    return std::isfinite(metres) && metres > 0.0f;
}
} // namespace

void RoomPreviewPlaceholder::setWidth(float metres)
{
    width = metres;
    repaint();
}

void RoomPreviewPlaceholder::setHeight(float metres)
{
    // Seen from above the height does not show; it is kept for whoever reads the size back.
    height = metres;
}

void RoomPreviewPlaceholder::setDepth(float metres)
{
    depth = metres;
    repaint();
}

juce::Rectangle<float> RoomPreviewPlaceholder::getFloorBounds() const
{
    const auto area = getLocalBounds().toFloat().reduced(floorMargin);
    if (!isDrawable(width) || !isDrawable(depth) || area.isEmpty())
        return {};
    // The smaller ratio keeps the proportions and fits both sides: a 10 by 5 m room in a 400 by
    // 300 px area gets 40 px per metre, so 400 by 200.
    const float scale = std::min(area.getWidth() / width, area.getHeight() / depth);
    return juce::Rectangle<float>(width * scale, depth * scale).withCentre(area.getCentre());
}

void RoomPreviewPlaceholder::paint(juce::Graphics& g)
{
    drawInsetPanel(g, getLocalBounds());
    const auto floor = getFloorBounds();
    if (floor.isEmpty())
        return;
    g.setColour(EditorPalette::outline);
    g.drawRect(floor, 1.0f);
    g.setColour(EditorPalette::accent);
    g.fillEllipse(juce::Rectangle<float>(listenerDiameter, listenerDiameter).withCentre(floor.getCentre()));
}
} // namespace qv::orvela
