#pragma once

#include "core/factory/IPresenter.h"
#include "editor/panels/keys/KeyRangeStripComponent.h"
#include "uicore/keyboard/KeyboardView.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

namespace qv::orvela::core
{
class IClock;
class IFactory;
class IKeyedSamplePlayers;
class IPlaybackActivity;
class ISamplePlayerProvider;
class RoomModel;
} // namespace qv::orvela::core

namespace qv::orvela
{
/** Wires the on-screen keyboard and the key strip to the room and the engine: builds a fresh
    adapter for each presenter (no adapter is shared) and appends the presenters, in this order,
    to presenters:
    key play (a KeyboardAdapter on keyboardState), key markers (KeyMarkerAdapter), key select (a
    second KeyboardAdapter), the initial window centred on A4 (KeyRangeAdapter), the previous- and
    next-octave arrows (ButtonAdapter and KeyRangeAdapter each), the overview's band and picks
    (KeySlotMapAdapter and KeyRangeAdapter), the window readout (LabelAdapter and
    KeyRangeAdapter), the overview's ticks (KeySlotTickAdapter) and the sounding keys
    (KeyPlaybackIndicatorAdapter, polled on playbackClock while some key sounds: see
    makeKeyedPlaybackClock, which also takes watchClock, null for a shared slow watch, and
    activity, the engine's counts, which also let a note shorter than a look show; may be null).
    Every component, the room, both player views, the activity and the presenter vector must outlive the
    presenters appended; destroy those before the components. Message thread only. */
void addKeyboardPresenters(std::vector<std::unique_ptr<core::IPresenter>>& presenters, core::IFactory& factory,
                           juce::MidiKeyboardState& keyboardState, uicore::KeyboardView& keyboardView,
                           KeyRangeStripComponent& keyStrip, core::RoomModel& room,
                           core::ISamplePlayerProvider& gesturePlayers, core::IKeyedSamplePlayers& keyedPlayers,
                           std::unique_ptr<core::IClock> playbackClock,
                           std::unique_ptr<core::IClock> watchClock = nullptr,
                           const core::IPlaybackActivity* activity = nullptr);
} // namespace qv::orvela
