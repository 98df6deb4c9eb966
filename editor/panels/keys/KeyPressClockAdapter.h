#pragma once

#include "core/ports/IClock.h"
#include "editor/shell/adapters/AdapterListenerSet.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace qv::orvela
{
/** An IClock that ticks once whenever a note of the on-screen keyboard's state goes on: the cue
    that a key press may start a sound on one of the next audio blocks, for a clock that rests
    while nothing sounds (core::ActivityClock). Notes going off do not tick.
    The state calls in while holding its own lock, so listeners must not call back into the state.
    The state must outlive the adapter. Message thread only. */
class KeyPressClockAdapter : public core::IClock, private juce::MidiKeyboardState::Listener
{
public:
    /** Registers with the state (which takes the state's lock). */
    explicit KeyPressClockAdapter(juce::MidiKeyboardState& state);
    /** Unregisters from the state before the listeners go. */
    ~KeyPressClockAdapter() override;

    KeyPressClockAdapter(const KeyPressClockAdapter&) = delete;
    KeyPressClockAdapter& operator=(const KeyPressClockAdapter&) = delete;

    void addListener(core::IClock::Listener* listener) override;
    void removeListener(core::IClock::Listener* listener) override;

private:
    void handleNoteOn(juce::MidiKeyboardState* source, int channel, int note, float velocity) override;
    void handleNoteOff(juce::MidiKeyboardState* source, int channel, int note, float velocity) override;

    juce::MidiKeyboardState* state;
    AdapterListenerSet<core::IClock::Listener> listeners;
};
} // namespace qv::orvela
