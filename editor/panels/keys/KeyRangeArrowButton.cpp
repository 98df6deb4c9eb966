#include "editor/panels/keys/KeyRangeArrowButton.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
const juce::Colour boxFill{0xFF141821};
const juce::Colour boxFillDown{0xFF182338};
const juce::Colour boxOutline{0xFF2E3949};
const juce::Colour boxOutlineLit{0xFF3A6AD8};
const juce::Colour arrowFill{0xD975818F};
const juce::Colour arrowFillLit{0xFFCCD4DE};

constexpr float cornerRadius = 3.0f;
// The triangle's half width and half height as fractions of the box height, so it scales with it.
constexpr float halfWidthPerHeight = 0.19f;
constexpr float halfHeightPerHeight = 0.26f;
} // namespace

KeyRangeArrowButton::KeyRangeArrowButton(const std::string& name, int arrowDirection)
    : juce::Button(juce::String::fromUTF8(name.data(), static_cast<int>(name.size()))),
      direction(arrowDirection)
{
    // A framework button takes the focus on a click and then eats Return and Space, which in a
    // plug-in belong to the host.
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
}

void KeyRangeArrowButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    const auto a = static_cast<float>(std::max(getWidth() - 1, 0));
    const auto b = static_cast<float>(std::max(getHeight() - 1, 0));
    const juce::Rectangle<float> box(0.5f, 0.5f, a, b);
    const bool lit = isMouseOverButton || isButtonDown;

    g.setColour(isButtonDown ? boxFillDown : boxFill);
    g.fillRoundedRectangle(box, cornerRadius);
    g.setColour(lit ? boxOutlineLit : boxOutline);
    g.drawRoundedRectangle(box, cornerRadius, 1.0f);

    const float cx = a / 2.0f + 0.5f;
    const float cy = b / 2.0f + 0.5f;
    const float halfWidth = halfWidthPerHeight * b;
    const float halfHeight = halfHeightPerHeight * b;
    // Tip towards the keys the arrow moves to; the base on the other side.
    const float tipX = direction == nextDirection ? cx + halfWidth : cx - halfWidth;
    const float baseX = direction == nextDirection ? cx - halfWidth : cx + halfWidth;
    juce::Path triangle;
    triangle.addTriangle(tipX, cy, baseX, cy - halfHeight, baseX, cy + halfHeight);
    g.setColour(lit ? arrowFillLit : arrowFill);
    g.fillPath(triangle);
}
} // namespace qv::orvela
