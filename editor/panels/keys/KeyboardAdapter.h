#pragma once

#include "core/views/IKeyboard.h"
#include "editor/shell/adapters/AdapterListenerSet.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace qv::orvela
{
/** IKeyboard over the on-screen keyboard's note state: a note going on is a key press, with
    whether Shift is held at that moment (play or select); a note going off is a key release.
    Channel and velocity play no part.
    The state calls in while holding its own lock, so listeners must not call back into the state.
    The state must outlive the adapter. Message thread only (the only thread that changes the
    editor's keyboard state). */
class KeyboardAdapter : public core::IKeyboard, private juce::MidiKeyboardState::Listener
{
public:
    /** Registers with the state (which takes the state's lock). */
    explicit KeyboardAdapter(juce::MidiKeyboardState& state);
    /** Unregisters from the state before the listeners go. */
    ~KeyboardAdapter() override;

    KeyboardAdapter(const KeyboardAdapter&) = delete;
    KeyboardAdapter& operator=(const KeyboardAdapter&) = delete;

    void addListener(core::IKeyboard::Listener* listener) override;
    void removeListener(core::IKeyboard::Listener* listener) override;

private:
    void handleNoteOn(juce::MidiKeyboardState* source, int channel, int note, float velocity) override;
    void handleNoteOff(juce::MidiKeyboardState* source, int channel, int note, float velocity) override;

    juce::MidiKeyboardState* state;
    AdapterListenerSet<core::IKeyboard::Listener> listeners;
};
} // namespace qv::orvela
