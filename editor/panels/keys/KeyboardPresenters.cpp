/*
 * Creates the presenters of the on-screen keyboard and the key strip and appends them to the
 * caller's vector. Five of them work on the visible key window, and what they share is the
 * keyboard view itself, reached through a separate adapter each. The room, the players and the
 * components are only borrowed, while the two clocks are moved in and end up in the playback
 * indicator's clock.
 */
#include "editor/panels/keys/KeyboardPresenters.h"

#include "core/factory/IFactory.h"
#include "core/ports/IClock.h"
#include "editor/panels/keys/KeyMarkerAdapter.h"
#include "editor/panels/keys/KeyPlaybackIndicatorAdapter.h"
#include "editor/panels/keys/KeyRangeAdapter.h"
#include "editor/panels/keys/KeySlotMapAdapter.h"
#include "editor/panels/keys/KeySlotTickAdapter.h"
#include "editor/panels/keys/KeyboardAdapter.h"
#include "editor/panels/keys/KeyedPlaybackClock.h"
#include "editor/shell/adapters/ButtonAdapter.h"
#include "editor/shell/adapters/LabelAdapter.h"
#include "logic/clocks/ActivityClock.h"

#include <utility>

namespace qv::orvela
{
namespace
{
// These match the arrow button's own direction values, 0 for previous and 1 for next, so the
// triangle and the scroll direction agree.
constexpr int octaveDown = 0;
constexpr int octaveUp = 1;
} // namespace

void addKeyboardPresenters(std::vector<std::unique_ptr<core::IPresenter>>& presenters, core::IFactory& factory,
                           juce::MidiKeyboardState& keyboardState, uicore::KeyboardView& keyboardView,
                           KeyRangeStripComponent& keyStrip, core::RoomModel& room,
                           core::ISamplePlayerProvider& gesturePlayers, core::IKeyedSamplePlayers& keyedPlayers,
                           std::unique_ptr<core::IClock> playbackClock, std::unique_ptr<core::IClock> watchClock,
                           const core::IPlaybackActivity* activity)
{
    auto& keyboard = keyboardView.getKeyboard();
    // Each call makes a new adapter, because a presenter takes ownership of the one it is given.
    const auto window = [&keyboardView] { return std::make_unique<KeyRangeAdapter>(keyboardView); };

    // This presenter and the key select one below each listen to the same note state, so a press
    // reaches both, along with the Shift flag that tells playing from selecting.
    presenters.push_back(
        factory.createGestureKeyPlayPresenter(std::make_unique<KeyboardAdapter>(keyboardState), room, gesturePlayers));
    presenters.push_back(factory.createGestureKeyMarkerPresenter(std::make_unique<KeyMarkerAdapter>(keyboard), room));
    presenters.push_back(
        factory.createGestureKeySelectPresenter(std::make_unique<KeyboardAdapter>(keyboardState), room));
    presenters.push_back(factory.createInitialKeyWindowPresenter(window()));
    presenters.push_back(factory.createKeyRangeScrollPresenter(
        std::make_unique<ButtonAdapter>(keyStrip.getPreviousButton()), window(), octaveDown));
    presenters.push_back(factory.createKeyRangeScrollPresenter(
        std::make_unique<ButtonAdapter>(keyStrip.getNextButton()), window(), octaveUp));
    presenters.push_back(
        factory.createKeySlotMapPresenter(std::make_unique<KeySlotMapAdapter>(keyStrip.getSlotMap()), window()));
    presenters.push_back(
        factory.createKeyRangeLabelPresenter(std::make_unique<LabelAdapter>(keyStrip.getReadout()), window()));
    // A second adapter on the same overview is fine here: this one only sets ticks and leaves
    // onKeyPicked to the KeySlotMapAdapter above.
    presenters.push_back(
        factory.createGestureKeyHighlightPresenter(std::make_unique<KeySlotTickAdapter>(keyStrip.getSlotMap()), room));
    // The indicator polls the players only while some key sounds: an idle keyboard wakes nobody.
    presenters.push_back(factory.createKeyPlaybackIndicatorPresenter(
        std::make_unique<KeyPlaybackIndicatorAdapter>(keyboard),
        makeKeyedPlaybackClock(std::move(playbackClock), keyboardState, keyedPlayers, activity, std::move(watchClock)),
        keyedPlayers, activity));
}
} // namespace qv::orvela
