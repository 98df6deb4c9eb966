/*
 * Turns note-on callbacks from a MIDI keyboard state into clock ticks, staying registered with
 * that state from construction to destruction.
 */
#include "editor/panels/keys/KeyPressClockAdapter.h"

namespace qv::orvela
{
KeyPressClockAdapter::KeyPressClockAdapter(juce::MidiKeyboardState& keyboardState) : state(&keyboardState)
{
    state->addListener(this);
}

KeyPressClockAdapter::~KeyPressClockAdapter()
{
    state->removeListener(this);
}

void KeyPressClockAdapter::addListener(core::IClock::Listener* listener)
{
    listeners.add(listener);
}

void KeyPressClockAdapter::removeListener(core::IClock::Listener* listener)
{
    listeners.remove(listener);
}

void KeyPressClockAdapter::handleNoteOn(juce::MidiKeyboardState*, int, int, float)
{
    listeners.notify([](core::IClock::Listener& listener) { listener.onClockTick(); });
}

// The JUCE listener interface declares this pure virtual, so it must be defined even though it
// does nothing.
void KeyPressClockAdapter::handleNoteOff(juce::MidiKeyboardState*, int, int, float) {}
} // namespace qv::orvela
