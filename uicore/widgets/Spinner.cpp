/*
 * Rotates an SVG icon from a timer that runs only between being shown and being hidden; each tick
 * advances the angle and requests a repaint, and paint applies that angle.
 */
#include "uicore/widgets/Spinner.h"

#include "uicore/theme/SvgIcon.h"
#include "uicore/theme/Theme.h"

#include <BinaryData.h>

namespace qv::uicore
{

namespace
{
constexpr int tickMilliseconds = 33;
// Ten degrees, so a turn takes about 36 ticks, or 1.2 seconds.
constexpr float stepRadians = 0.17453294f;
constexpr float fullTurn = 6.2831855f;
} // namespace

Spinner::Spinner(const std::string& name)
    : juce::Component(juce::String(name)),
      icon(recolourSvgIcon(BinaryData::loader_svg, BinaryData::loader_svgSize))
{
    setColour(iconColourId, Theme::highlight);
}

Spinner::~Spinner()
{
    stopTimer();
}

void Spinner::step()
{
    angle += stepRadians;
    // One subtraction is enough, as a step is smaller than a turn.
    if (angle >= fullTurn)
        angle -= fullTurn;
    repaint();
}

void Spinner::timerCallback()
{
    step();
}

void Spinner::visibilityChanged()
{
    if (isVisible())
    {
        angle = 0.0f;
        startTimer(tickMilliseconds);
    }
    else
    {
        stopTimer();
    }
}

void Spinner::paint(juce::Graphics& g)
{
    if (icon == nullptr)
        return;
    replaceDrawableColour(icon.get(), iconColour, findColour(iconColourId));
    const auto bounds = getLocalBounds().toFloat();
    juce::Graphics::ScopedSaveState saved(g);
    g.addTransform(juce::AffineTransform::rotation(angle, bounds.getCentreX(), bounds.getCentreY()));
    // A tenth comes off each side: a 20 by 20 spinner leaves 16 by 16 for the icon.
    icon->drawWithin(g, bounds.reduced(bounds.getWidth() * 0.1f, bounds.getHeight() * 0.1f),
                     juce::RectanglePlacement::centred, 1.0f);
}

} // namespace qv::uicore
