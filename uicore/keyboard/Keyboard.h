#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace qv::uicore
{

/** A horizontal piano keyboard on a juce::MidiKeyboardState that can tint keys, put a coloured
    dot on keys and show keys as playing. It never shows scroll buttons and labels only the C
    keys; use KeyboardView for a scrollable window of 48 keys scaled to a width. It redraws a key
    that goes down or up when the state tells it so, instead of looking twenty times a second. */
class Keyboard : public juce::MidiKeyboardComponent, private juce::AsyncUpdater
{
public:
    /** Colour ids of the keyboard's own drawing; the framework's key colours apply as usual. */
    enum ColourIds
    {
        playingKeyColourId = 0x2003001 ///< Overlay drawn over a key that is playing.
    };

    /** A keyboard on that state: keys 21 to 108 available, key 60 labelled C4. */
    Keyboard(juce::MidiKeyboardState& state, juce::KeyboardComponentBase::Orientation orientation);

    /** Frees the key maps before the framework keyboard. */
    ~Keyboard() override;

    /** Tints one key: its fill colour is overlaid with the tint. */
    void setKeyTint(int key, juce::Colour tint);

    /** Forgets every tint. */
    void clearKeyTints();

    /** Puts an 8 px dot in this colour (always opaque) near the bottom of one key. */
    void setKeyMarker(int key, juce::Colour colour);

    /** Forgets every marker. */
    void clearKeyMarkers();

    /** Shows or stops showing a key as playing; repaints that key only, and only when that
        changes anything. */
    void setKeyPlaying(int key, bool playing);

    /** Whether the key is shown as playing. */
    bool isKeyPlaying(int key) const { return playingKeys.count(key) > 0; }

    /** The tint of a key, if it has one. */
    std::optional<juce::Colour> getKeyTint(int key) const;

    /** The marker colour of a key, if it has one. */
    std::optional<juce::Colour> getKeyMarker(int key) const;

    /** The height of the C labels for the current key width. */
    float getLabelFontHeight() const { return std::min(0.9f * getKeyWidth(), 12.0f); }

    /** Lays the keys out and hides the framework's scroll buttons. */
    void resized() override;

    /** The key label: the note name with octave for C keys, empty for all others. */
    juce::String getWhiteNoteText(int midiNoteNumber) override;

protected:
    /** Tint, framework overlays and separator, label, playing overlay, marker, in that order. */
    void drawWhiteNote(int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                       juce::Colour lineColour, juce::Colour textColour) override;

    /** Tint, key-down and mouse-over overlays, playing overlay, marker; no bevel. */
    void drawBlackNote(int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                       juce::Colour noteFillColour) override;

private:
    /** Hears the state's notes beside the framework keyboard, which only marks them for its
        timer; any thread. */
    struct StateWatch : juce::MidiKeyboardState::Listener
    {
        explicit StateWatch(Keyboard& owner) : keyboard(owner) {}
        void handleNoteOn(juce::MidiKeyboardState*, int, int, float) override { keyboard.triggerAsyncUpdate(); }
        void handleNoteOff(juce::MidiKeyboardState*, int, int, float) override { keyboard.triggerAsyncUpdate(); }
        Keyboard& keyboard;
    };

    void handleAsyncUpdate() override;
    void repaintKey(int key);
    void drawPlayingAndMarker(int key, juce::Graphics& g, juce::Rectangle<float> area);

    std::map<int, juce::Colour> keyTints;
    std::map<int, juce::Colour> keyMarkers;
    std::set<int> playingKeys;
    juce::MidiKeyboardState& keyboardState;
    StateWatch stateWatch{*this};
};

} // namespace qv::uicore
