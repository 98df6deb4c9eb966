#pragma once

#include "core/ports/IClock.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace qv::orvela
{
namespace core
{
class ActivityClock;
class IKeyedSamplePlayers;
class IPlaybackActivity;
} // namespace core

/** The clock of a presenter that shows what the 128 keyed players play (the keyboard's sounding
    keys, the sounding gestures): it passes on tickClock's ticks only while some keyed player
    sounds, plus the last tick that shows the silence. A note going on in keyboardState wakes it
    at once, for the time the engine needs to start the sound. A sound that a note from outside
    the editor started (the host, a MIDI device), which nothing on the message thread announces,
    is found by watchClock's ticks, which it follows only while it rests: with activity they read
    the engine's change count, without it they ask every keyed player. A null watchClock means a
    WatchClockAdapter, a few looks a second on a timer every watch shares.
    keyboardState, players and activity must outlive the clock. Message thread only. */
std::unique_ptr<core::ActivityClock> makeKeyedPlaybackClock(std::unique_ptr<core::IClock> tickClock,
                                                            juce::MidiKeyboardState& keyboardState,
                                                            core::IKeyedSamplePlayers& players,
                                                            const core::IPlaybackActivity* activity,
                                                            std::unique_ptr<core::IClock> watchClock = nullptr);
} // namespace qv::orvela
