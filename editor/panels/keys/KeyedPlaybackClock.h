#pragma once

#include "core/ports/IClock.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace qv::orvela
{
namespace core
{
class ActivityClock;
class IKeyedSamplePlayers;
} // namespace core

/** The clock of a presenter that shows what the 128 keyed players play (the keyboard's sounding
    keys): it passes on tickClock's ticks only while some keyed player sounds, plus the last tick
    that shows the silence. A note going on in keyboardState wakes it at once, for the time the
    engine needs to start the sound. A sound that a note from outside the editor started (the
    host, a MIDI device), which nothing on the message thread announces, is found by watchClock's
    ticks, which it follows only while it rests; null means the display frames of frameSource's
    window (FrameClockAdapter), which the framework runs anyway, so the watch adds no wake-up.
    keyboardState, players and frameSource must outlive the clock. Message thread only. */
std::unique_ptr<core::ActivityClock> makeKeyedPlaybackClock(std::unique_ptr<core::IClock> tickClock,
                                                            juce::MidiKeyboardState& keyboardState,
                                                            core::IKeyedSamplePlayers& players,
                                                            juce::Component& frameSource,
                                                            std::unique_ptr<core::IClock> watchClock = nullptr);
} // namespace qv::orvela
