// The presenters of the on-screen keyboard and the key strip.
#include "logic/factory/Factory.h"

#include "logic/keys/GestureKeyHighlightPresenter.h"
#include "logic/keys/GestureKeyMarkerPresenter.h"
#include "logic/keys/GestureKeyPlayPresenter.h"
#include "logic/keys/GestureKeySelectPresenter.h"
#include "logic/keys/InitialKeyWindowPresenter.h"
#include "logic/keys/KeyPlaybackIndicatorPresenter.h"
#include "logic/keys/KeyRangeLabelPresenter.h"
#include "logic/keys/KeyRangeScrollPresenter.h"
#include "logic/keys/KeySlotMapPresenter.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{

// Creates the presenters for the on-screen keyboard and its visible key range. Those for playing,
// selecting, highlighting and marking keys share the caller's RoomModel, while the range
// presenters get no room and work on an IKeyRange alone. Keyboard and range wrappers are moved in,
// so each presenter needs its own wrapper even where several stand for the same widget.
std::unique_ptr<IPresenter> Factory::createGestureKeyPlayPresenter(std::unique_ptr<IKeyboard> keyboard, RoomModel& room,
                                                                   ISamplePlayerProvider& players)
{
    Factory factory;
    return std::make_unique<GestureKeyPlayPresenter>(std::move(keyboard), room, players, factory);
}

std::unique_ptr<IPresenter> Factory::createGestureKeyHighlightPresenter(std::unique_ptr<IKeyHighlighter> highlighter,
                                                                        RoomModel& room)
{
    return std::make_unique<GestureKeyHighlightPresenter>(std::move(highlighter), room);
}

std::unique_ptr<IPresenter> Factory::createGestureKeyMarkerPresenter(std::unique_ptr<IKeyMarker> marker,
                                                                     RoomModel& room)
{
    return std::make_unique<GestureKeyMarkerPresenter>(std::move(marker), room);
}

// Also takes an IKeyboard, as createGestureKeyPlayPresenter does, but no players: here a key press
// concerns the room and not the sound.
std::unique_ptr<IPresenter> Factory::createGestureKeySelectPresenter(std::unique_ptr<IKeyboard> keyboard,
                                                                     RoomModel& room)
{
    Factory factory;
    return std::make_unique<GestureKeySelectPresenter>(std::move(keyboard), room, factory);
}

// The range wrapper is the sole input, so the starting window cannot depend on the gestures in a
// room.
std::unique_ptr<IPresenter> Factory::createInitialKeyWindowPresenter(std::unique_ptr<IKeyRange> keyRange)
{
    return std::make_unique<InitialKeyWindowPresenter>(std::move(keyRange));
}

// direction is forwarded without a check on its sign or size. A pair of scroll buttons takes two
// calls that differ in button and direction.
std::unique_ptr<IPresenter> Factory::createKeyRangeScrollPresenter(std::unique_ptr<IButton> button,
                                                                   std::unique_ptr<IKeyRange> keyRange, int direction)
{
    return std::make_unique<KeyRangeScrollPresenter>(std::move(button), std::move(keyRange), direction);
}

// The map and the range are separate wrappers, so the range given here must stand for the same
// keyboard as the map.
std::unique_ptr<IPresenter> Factory::createKeySlotMapPresenter(std::unique_ptr<IKeySlotMap> slotMap,
                                                               std::unique_ptr<IKeyRange> keyRange)
{
    return std::make_unique<KeySlotMapPresenter>(std::move(slotMap), std::move(keyRange));
}

// Gets its own IKeyRange wrapper. The label agrees with the scroll buttons only if the wrappers
// refer to one keyboard.
std::unique_ptr<IPresenter> Factory::createKeyRangeLabelPresenter(std::unique_ptr<ILabel> label,
                                                                  std::unique_ptr<IKeyRange> keyRange)
{
    return std::make_unique<KeyRangeLabelPresenter>(std::move(label), std::move(keyRange));
}

// activity is a pointer where players is a reference, so a null can reach the constructor from
// here. If it is set, its owner must keep it alive while the indicator uses it.
std::unique_ptr<IPresenter>
    Factory::createKeyPlaybackIndicatorPresenter(std::unique_ptr<IKeyPlaybackIndicator> indicator,
                                                 std::unique_ptr<IClock> clock, IKeyedSamplePlayers& players,
                                                 const IPlaybackActivity* activity)
{
    return std::make_unique<KeyPlaybackIndicatorPresenter>(std::move(indicator), std::move(clock), players, activity);
}

} // namespace qv::orvela::core
