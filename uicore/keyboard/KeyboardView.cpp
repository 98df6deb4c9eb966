#include "uicore/keyboard/KeyboardView.h"

#include <algorithm>
#include <cmath>

namespace qv::uicore
{

namespace
{
constexpr int initialFirstKey = 36;
constexpr float whiteKeysPerView = 28.0f;
constexpr int scrollBarHeight = 16;
} // namespace

KeyboardView::KeyboardView(juce::MidiKeyboardState& state)
    : keyboard(state, juce::KeyboardComponentBase::horizontalKeyboard)
{
    keyboard.setAvailableRange(0, 127);
    keyboard.setLowestVisibleKey(initialFirstKey);
    keyboard.addChangeListener(this);
    addAndMakeVisible(keyboard);

    scrollBar.setRangeLimits(0.0, 128.0, juce::dontSendNotification);
    scrollBar.setCurrentRange(initialFirstKey, visibleKeys, juce::dontSendNotification);
    scrollBar.setAutoHide(false);
    scrollBar.addListener(this);
    addAndMakeVisible(scrollBar);
}

KeyboardView::~KeyboardView()
{
    keyboard.removeChangeListener(this);
    scrollBar.removeListener(this);
}

int KeyboardView::getFirstVisibleKey() const
{
    return keyboard.getLowestVisibleKey();
}

int KeyboardView::getLastVisibleKey() const
{
    return getFirstVisibleKey() + visibleKeys - 1;
}

void KeyboardView::setFirstVisibleKey(int key)
{
    keyboard.setLowestVisibleKey(std::clamp(key, 0, highestFirstKey));
    layOutKeyboard();
}

void KeyboardView::setScrollBarVisible(bool visible)
{
    scrollBar.setVisible(visible);
    resized();
}

void KeyboardView::resized()
{
    auto area = getLocalBounds();
    if (scrollBar.isVisible())
        scrollBar.setBounds(area.removeFromBottom(std::min(scrollBarHeight, area.getHeight())));
    keyboardArea = area;
    if (area.getWidth() <= 0)
    {
        keyboard.setBounds(area);
        return;
    }
    // A new key width moves the framework's first key; keep the one the user had.
    const int firstKey = keyboard.getLowestVisibleKey();
    keyboard.setKeyWidth(static_cast<float>(area.getWidth()) / whiteKeysPerView);
    keyboard.setLowestVisibleKey(firstKey);
    layOutKeyboard();
}

void KeyboardView::layOutKeyboard()
{
    if (keyboardArea.getWidth() <= 0)
        return;
    const int key = keyboard.getLowestVisibleKey();
    int offset = 0;
    // A window starting on a black key is shifted so the next white key starts at the left edge;
    // the black key shows cut in half.
    if (juce::MidiMessage::isMidiNoteBlack(key) && key < 127)
        offset = juce::roundToInt(keyboard.getKeyStartPosition(key + 1) - keyboard.getKeyStartPosition(key));
    keyboard.setBounds(keyboardArea.getX() - offset, keyboardArea.getY(), std::max(keyboardArea.getWidth() + offset, 0),
                       keyboardArea.getHeight());
}

void KeyboardView::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != &keyboard)
        return;
    // Wheel scrolling on the keys can reach past the last full window; pull it back.
    if (keyboard.getLowestVisibleKey() > highestFirstKey)
        keyboard.setLowestVisibleKey(highestFirstKey);
    layOutKeyboard();
    if (!updating)
    {
        updating = true;
        scrollBar.setCurrentRangeStart(getFirstVisibleKey(), juce::dontSendNotification);
        updating = false;
    }
    const int firstKey = getFirstVisibleKey();
    if (firstKey != lastBroadcastFirstKey)
    {
        lastBroadcastFirstKey = firstKey;
        sendChangeMessage();
    }
}

void KeyboardView::scrollBarMoved(juce::ScrollBar* bar, double newRangeStart)
{
    if (bar != &scrollBar || updating)
        return;
    updating = true;
    // nearbyint rounds halves to even, so a bar dragged to x.5 settles the same way every time.
    const auto key = static_cast<int>(std::nearbyint(newRangeStart));
    keyboard.setLowestVisibleKey(std::clamp(key, 0, highestFirstKey));
    updating = false;
}

} // namespace qv::uicore
