/*
 * Draws the 128 key slots as a strip and turns pointer positions into key numbers. Setting the
 * band or the ticks only stores them and asks for a repaint, and a press does not move the band by
 * itself: the picked key goes out through onKeyPicked, and the band moves when setShownRange is
 * called.
 */
#include "editor/panels/keys/KeySlotMapComponent.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
const juce::Colour background{0xFF0D1118};
const juce::Colour tick{0xFF7EC8FF};
const juce::Colour band{0x403A6AD8};
const juce::Colour bandOutline{0xFF3A6AD8};
const juce::Colour border{0xFF27303E};

constexpr float tickThickness = 1.3f;
} // namespace

KeySlotMapComponent::KeySlotMapComponent()
{
    // Dragging the band must not pull the computer keyboard away from the host.
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
}

void KeySlotMapComponent::setShownRange(const core::KeyRange& range)
{
    shownRange = range;
    repaint();
}

void KeySlotMapComponent::setTickedKeys(const std::vector<int>& keys)
{
    tickedKeys = keys;
    repaint();
}

int KeySlotMapComponent::keyAt(int x, int width)
{
    if (width <= 0)
        return 0;
    const double slotWidth = static_cast<double>(width) / keyCount;
    // At width 256 a slot is 2 px: x = 100 gives key 50, x = 256 gives 128 and x = -2 gives -1,
    // while x = -1 still truncates to 0.
    return static_cast<int>(static_cast<double>(x) / slotWidth);
}

void KeySlotMapComponent::mouseDown(const juce::MouseEvent& e)
{
    pickKeyAt(e.x);
}

void KeySlotMapComponent::mouseDrag(const juce::MouseEvent& e)
{
    pickKeyAt(e.x);
}

void KeySlotMapComponent::pickKeyAt(int x)
{
    if (!onKeyPicked)
        return;
    // A copy, so that whoever answers may rebind or clear the callback meanwhile.
    const auto pick = onKeyPicked;
    pick(keyAt(x, getWidth()));
}

void KeySlotMapComponent::paint(juce::Graphics& g)
{
    const auto a = static_cast<float>(std::max(getWidth() - 1, 0));
    const auto b = static_cast<float>(std::max(getHeight() - 1, 0));
    // keyAt divides the full width and this one pixel less, but with the 0.5 offset drawn and
    // picked slot edges stay within half a pixel.
    const float slot = a / static_cast<float>(keyCount);
    const juce::Rectangle<float> frame(0.5f, 0.5f, a, b);

    g.setColour(background);
    g.fillRect(frame);

    g.setColour(tick);
    for (const int key : tickedKeys)
    {
        const float x = (static_cast<float>(key) + 0.5f) * slot + 0.5f;
        g.drawLine(x, 1.5f, x, b - 0.5f, tickThickness);
    }

    // Drawn after the ticks with a translucent fill, so ticks inside the band show through.
    const float bandX = static_cast<float>(shownRange.lowestKey) * slot + 0.5f;
    // Both end keys belong to the range, hence the + 1: keys 57 to 80 cover 24 slots. A reversed
    // range gives width 0.
    const float bandWidth = std::max(static_cast<float>(shownRange.highestKey - shownRange.lowestKey + 1) * slot, 0.0f);
    const juce::Rectangle<float> window(bandX, 0.5f, bandWidth, b);
    g.setColour(band);
    g.fillRect(window);
    g.setColour(bandOutline);
    g.drawRect(window, 1.0f);

    g.setColour(border);
    g.drawRect(frame, 1.0f);
}
} // namespace qv::orvela
