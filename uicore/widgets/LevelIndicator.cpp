/*
 * Draws a level as a rounded bar over a rounded track. setLevel stores the value and asks for a
 * repaint; paint then takes the bar from getFillArea, so drawing and geometry share one
 * calculation.
 */
#include "uicore/widgets/LevelIndicator.h"

#include "uicore/theme/Theme.h"

#include <algorithm>
#include <cmath>

namespace qv::uicore
{

LevelIndicator::LevelIndicator(const std::string& name, bool isVerticalMeter)
    : juce::Component(juce::String(name)),
      vertical(isVerticalMeter)
{
    setColour(trackColourId, Theme::background);
    setColour(fillColourId, Theme::highlight);
}

void LevelIndicator::setLevel(float value)
{
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped == level && !std::isnan(clamped) && !std::isnan(level))
        return;
    level = clamped;
    repaint();
}

juce::Rectangle<float> LevelIndicator::getFillArea() const
{
    // Written as a negation so that a NaN level also gives the empty rectangle.
    if (!(level > 0.0f))
        return {};
    const auto b = getLocalBounds().toFloat();
    // y grows downwards, so the top moves up with the level: at height 100, level 0.25 fills from
    // y = 75 with height 25.
    if (vertical)
        return {b.getX(), b.getY() + b.getHeight() - level * b.getHeight(), b.getWidth(),
                std::max(level * b.getHeight(), 0.0f)};
    return {b.getX(), b.getY(), std::max(level * b.getWidth(), 0.0f), b.getHeight()};
}

void LevelIndicator::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const float corner = std::min(bounds.getWidth(), bounds.getHeight()) / 2.0f;
    g.setColour(findColour(trackColourId));
    g.fillRoundedRectangle(bounds, corner);
    if (level > 0.0f)
    {
        g.setColour(findColour(fillColourId));
        g.fillRoundedRectangle(getFillArea(), corner);
    }
}

} // namespace qv::uicore
