#pragma once

#include "uicore/keyboard/Keyboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::uicore
{

/** A window of 48 keys of a Keyboard (four octaves, 28 white keys) scaled to the view's width,
    with a scroll bar under it. The first visible key stays in 0..80 and every change of it, by
    the scroll bar, the keyboard's own wheel scrolling or setFirstVisibleKey, is broadcast as a
    change message (asynchronously, on the message thread). */
class KeyboardView : public juce::Component,
                     public juce::ChangeBroadcaster,
                     private juce::ScrollBar::Listener,
                     private juce::ChangeListener
{
public:
    /** Number of keys the view shows at once. */
    static constexpr int visibleKeys = 48;

    /** The highest first visible key: keys 80 to 127 fill the last window. */
    static constexpr int highestFirstKey = 127 - visibleKeys + 1;

    /** A view on that state showing keys 36 to 83. */
    explicit KeyboardView(juce::MidiKeyboardState& state);

    /** Stops listening to the keyboard and the scroll bar before they go. */
    ~KeyboardView() override;

    /** The keyboard's lowest visible key, truncated to an integer. */
    int getFirstVisibleKey() const;

    /** The first visible key + 47. */
    int getLastVisibleKey() const;

    /** Clamps the key to 0..80, makes it the first visible key and lays the keyboard out. */
    void setFirstVisibleKey(int key);

    /** Shows or hides the scroll bar and lays the view out again. */
    void setScrollBarVisible(bool visible);

    /** The keyboard itself, for its colours, tints, markers and playing keys. */
    Keyboard& getKeyboard() noexcept { return keyboard; }

    /** The scroll bar under the keys. */
    juce::ScrollBar& getScrollBar() noexcept { return scrollBar; }

    /** Gives the scroll bar up to 16 px at the bottom and scales the keys to the rest. */
    void resized() override;

private:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void scrollBarMoved(juce::ScrollBar* bar, double newRangeStart) override;
    void layOutKeyboard();

    Keyboard keyboard;
    juce::ScrollBar scrollBar{false};
    juce::Rectangle<int> keyboardArea;
    bool updating = false;
    int lastBroadcastFirstKey = 36;
};

} // namespace qv::uicore
