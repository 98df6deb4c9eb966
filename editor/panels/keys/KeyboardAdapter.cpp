#include "editor/panels/keys/KeyboardAdapter.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{
KeyboardAdapter::KeyboardAdapter(juce::MidiKeyboardState& keyboardState) : state(&keyboardState)
{
    state->addListener(this);
}

KeyboardAdapter::~KeyboardAdapter()
{
    state->removeListener(this);
}

void KeyboardAdapter::addListener(core::IKeyboard::Listener* listener)
{
    listeners.add(listener);
}

void KeyboardAdapter::removeListener(core::IKeyboard::Listener* listener)
{
    listeners.remove(listener);
}

void KeyboardAdapter::handleNoteOn(juce::MidiKeyboardState*, int, int note, float)
{
    // Shift counts as it is when the note starts; changing it while the key is held changes
    // nothing for that note.
    const bool shiftDown = juce::ModifierKeys::currentModifiers.isShiftDown();
    listeners.notify([note, shiftDown](core::IKeyboard::Listener& l) { l.keyPressed(note, shiftDown); });
}

void KeyboardAdapter::handleNoteOff(juce::MidiKeyboardState*, int, int note, float)
{
    listeners.notify([note](core::IKeyboard::Listener& l) { l.keyReleased(note); });
}
} // namespace qv::orvela
