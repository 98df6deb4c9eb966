/*
 * Draws a bar from one stored fraction: setProgress clamps and stores it and requests a repaint,
 * and paint turns it into a width over the full track.
 */
#include "uicore/widgets/ProgressBar.h"

#include "uicore/theme/Theme.h"

#include <algorithm>
#include <cmath>

namespace qv::uicore
{

ProgressBar::ProgressBar(const std::string& name) : juce::Component(juce::String(name))
{
    setColour(trackColourId, Theme::background);
    setColour(fillColourId, Theme::highlight);
}

void ProgressBar::setProgress(float value)
{
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped == progress && !std::isnan(clamped) && !std::isnan(progress))
        return;
    progress = clamped;
    repaint();
}

void ProgressBar::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    // Half the height as radius rounds the ends into semicircles.
    const float corner = bounds.getHeight() / 2.0f;
    g.setColour(findColour(trackColourId));
    g.fillRoundedRectangle(bounds, corner);
    if (progress > 0.0f)
    {
        g.setColour(findColour(fillColourId));
        // At progress 0.25, a bar 200 pixels wide gets a 50 pixel fill.
        g.fillRoundedRectangle(bounds.withWidth(std::max(progress * bounds.getWidth(), 0.0f)), corner);
    }
}

} // namespace qv::uicore
