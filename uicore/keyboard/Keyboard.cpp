#include "uicore/keyboard/Keyboard.h"

#include "uicore/theme/EmbeddedTypeface.h"
#include "uicore/theme/Theme.h"

namespace qv::uicore
{

namespace
{
constexpr int middleCOctave = 4;
// A dot needs a key taller than this to sit above the bottom edge.
constexpr float minimumMarkerKeyLength = 11.0f;
} // namespace

Keyboard::Keyboard(juce::MidiKeyboardState& state, juce::KeyboardComponentBase::Orientation orientation)
    : juce::MidiKeyboardComponent(state, orientation),
      keyboardState(state)
{
    setAvailableRange(21, 108);
    setOctaveForMiddleC(middleCOctave);
    setColour(playingKeyColourId, Theme::playing.withAlpha(0.55f));
    // The framework keyboard looks for changed notes on a 20 Hz timer of its own, a wake-up of
    // the message thread every 50 ms for as long as the keyboard lives; the notes are announced
    // instead (handleAsyncUpdate). Its timer is a private base, reached by the one cast that may.
    ((juce::Timer*)this)->stopTimer();
    keyboardState.addListener(&stateWatch);
}

Keyboard::~Keyboard()
{
    keyboardState.removeListener(&stateWatch);
    cancelPendingUpdate();
}

// The framework keyboard's own look: it redraws the keys whose down state changed since its last
// look, which its own listener has asked for in the same call of the state as ours.
void Keyboard::handleAsyncUpdate()
{
    juce::MidiKeyboardComponent::timerCallback();
}

void Keyboard::setKeyTint(int key, juce::Colour tint)
{
    keyTints[key] = tint;
    repaintKey(key);
}

void Keyboard::clearKeyTints()
{
    keyTints.clear();
    repaint();
}

void Keyboard::setKeyMarker(int key, juce::Colour colour)
{
    keyMarkers[key] = colour;
    repaintKey(key);
}

void Keyboard::clearKeyMarkers()
{
    keyMarkers.clear();
    repaint();
}

void Keyboard::setKeyPlaying(int key, bool playing)
{
    const bool changed = playing ? playingKeys.insert(key).second : playingKeys.erase(key) > 0;
    if (changed)
        repaintKey(key);
}

// A white key's area holds the parts of the black keys beside it, which the framework draws again
// over it; a key outside the range has no area, and is drawn by nobody.
void Keyboard::repaintKey(int key)
{
    if (key < getRangeStart() || key > getRangeEnd())
        return;
    repaint(getRectangleForKey(key).getSmallestIntegerContainer().expanded(1));
}

std::optional<juce::Colour> Keyboard::getKeyTint(int key) const
{
    const auto it = keyTints.find(key);
    return it == keyTints.end() ? std::nullopt : std::optional<juce::Colour>(it->second);
}

std::optional<juce::Colour> Keyboard::getKeyMarker(int key) const
{
    const auto it = keyMarkers.find(key);
    return it == keyMarkers.end() ? std::nullopt : std::optional<juce::Colour>(it->second);
}

void Keyboard::resized()
{
    juce::MidiKeyboardComponent::resized();
    // Scrolling belongs to the owner (KeyboardView), never to buttons inside the keys.
    for (auto* child : getChildren())
        child->setVisible(false);
}

juce::String Keyboard::getWhiteNoteText(int midiNoteNumber)
{
    if (midiNoteNumber % 12 == 0)
        return juce::MidiMessage::getMidiNoteName(midiNoteNumber, true, true, middleCOctave);
    return {};
}

void Keyboard::drawWhiteNote(int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                             bool isOver, juce::Colour lineColour, juce::Colour textColour)
{
    auto fill = findColour(whiteNoteColourId);
    if (const auto tint = getKeyTint(midiNoteNumber))
        fill = fill.overlaidWith(*tint);
    g.setColour(fill);
    g.fillRect(area);

    // The framework draws the overlays and the separator; its own label is suppressed because
    // ours sits at the top left in the product's typeface.
    juce::MidiKeyboardComponent::drawWhiteNote(midiNoteNumber, g, area, isDown, isOver, lineColour,
                                               juce::Colours::transparentBlack);

    const auto text = getWhiteNoteText(midiNoteNumber);
    if (getOrientation() == horizontalKeyboard && text.isNotEmpty())
    {
        g.setColour(textColour);
        g.setFont(getEmbeddedTypeface().withHeight(getLabelFontHeight()).withHorizontalScale(0.8f));
        const juce::Rectangle<float> textArea(area.getX() + 4.0f, area.getY() + 2.0f,
                                              std::max(area.getWidth() - 4.0f, 0.0f),
                                              std::max(area.getHeight() - 2.0f, 0.0f));
        g.drawText(text, textArea, juce::Justification::topLeft, false);
    }
    drawPlayingAndMarker(midiNoteNumber, g, area);
}

void Keyboard::drawBlackNote(int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                             bool isOver, juce::Colour noteFillColour)
{
    auto fill = noteFillColour;
    if (const auto tint = getKeyTint(midiNoteNumber))
        fill = fill.overlaidWith(*tint);
    g.setColour(fill);
    g.fillRect(area);

    auto overlay = juce::Colours::transparentBlack;
    if (isDown)
        overlay = findColour(keyDownOverlayColourId);
    if (isOver)
        overlay = overlay.overlaidWith(findColour(mouseOverKeyOverlayColourId));
    g.setColour(overlay);
    g.fillRect(area);

    drawPlayingAndMarker(midiNoteNumber, g, area);
}

void Keyboard::drawPlayingAndMarker(int key, juce::Graphics& g, juce::Rectangle<float> area)
{
    if (isKeyPlaying(key))
    {
        g.setColour(findColour(playingKeyColourId));
        g.fillRect(area);
    }
    const auto marker = getKeyMarker(key);
    if (marker && getOrientation() == horizontalKeyboard && area.getHeight() > minimumMarkerKeyLength)
    {
        g.setColour(marker->withAlpha(1.0f));
        g.fillEllipse(area.getX() + area.getWidth() / 2.0f - 4.0f, area.getBottom() - 11.0f, 8.0f, 8.0f);
    }
}

} // namespace qv::uicore
