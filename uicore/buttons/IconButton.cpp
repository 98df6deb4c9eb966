/*
 * Paints fill, outline and icon in that order, taking each colour from the "on" or "off" id. The
 * icon is parsed at construction; painting recolours it in place, so each icon is passed with its
 * own last-colour field.
 */
#include "uicore/buttons/IconButton.h"

#include "uicore/theme/SvgIcon.h"
#include "uicore/theme/Theme.h"

#include <algorithm>

namespace qv::uicore
{
namespace
{
// Share of the shorter side: a 40 px outline gets an 8 px corner radius.
constexpr float cornerFraction = 0.2f;
// Taken off each side: a 40 px width leaves 40 - 2 * 8.8 = 22.4 px for the icon.
constexpr float iconInsetFraction = 0.22f;
} // namespace

IconButton::IconButton(const char* svg, int size) : juce::Button({}), icon(recolourSvgIcon(svg, size))
{
    applyDefaultColours();
}

IconButton::~IconButton() = default;

// Replaces colours the owner has set on this button earlier.
void IconButton::applyDefaultColours()
{
    setColour(fillColourId, Theme::iconFill);
    setColour(fillOnColourId, Theme::iconFillOn);
    setColour(borderColourId, Theme::iconBorder);
    setColour(borderOnColourId, Theme::iconBorderOn);
    setColour(iconColourId, Theme::iconColour);
    setColour(iconOnColourId, Theme::iconColourOn);
}

void IconButton::setRounded(bool shouldBeRounded)
{
    rounded = shouldBeRounded;
    repaint();
}

void IconButton::paintButton(juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    // Half-pixel inset so the 1 px outline falls on pixel centres.
    const auto bounds = getLocalBounds().toFloat();
    // The clamp keeps bounds under 1 px from giving a negative size.
    const juce::Rectangle<float> r{bounds.getX() + 0.5f, bounds.getY() + 0.5f, std::max(bounds.getWidth() - 1.0f, 0.0f),
                                   std::max(bounds.getHeight() - 1.0f, 0.0f)};
    const bool on = shouldDrawButtonAsDown || getToggleState();
    const float alpha = isEnabled() ? 1.0f : Theme::disabledAlpha;
    const float corner = cornerFraction * std::min(r.getWidth(), r.getHeight());

    g.setColour(findColour(on ? fillOnColourId : fillColourId).withMultipliedAlpha(alpha));
    if (rounded)
        g.fillRoundedRectangle(r, corner);
    else
        g.fillEllipse(r);

    g.setColour(findColour(on ? borderOnColourId : borderColourId).withMultipliedAlpha(alpha));
    if (rounded)
        g.drawRoundedRectangle(r, corner, 1.0f);
    else
        g.drawEllipse(r, 1.0f);

    // Pressing alone keeps the normal icon; only the toggled state swaps it.
    const bool showOnIcon = getToggleState() && onIcon != nullptr;
    // A toggled button without a second icon falls back to the first, still in the "on" colour.
    auto* chosen = showOnIcon ? onIcon.get() : icon.get();
    if (chosen == nullptr)
        return;
    replaceDrawableColour(chosen, showOnIcon ? lastOnIconColour : lastIconColour,
                          findColour(on ? iconOnColourId : iconColourId));
    const auto iconArea = r.reduced(iconInsetFraction * r.getWidth(), iconInsetFraction * r.getHeight());
    // The icon colour carries no fading, so the disabled opacity is applied here.
    chosen->drawWithin(g, iconArea, juce::RectanglePlacement::centred, alpha);
}

void IconButton::colourChanged()
{
    repaint();
}
} // namespace qv::uicore
