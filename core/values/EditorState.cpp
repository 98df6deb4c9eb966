/*
 * Gives each observable of the UI state its starting value, through a factory or directly. The two
 * constructors repeat the same starting values, so a change to one must be made in the other as
 * well.
 */
#include "core/values/EditorState.h"

#include "core/factory/IFactory.h"
#include "core/values/Value.h"

namespace qv::orvela::core
{

// The factory is used only during construction; no reference to it is kept.
EditorState::EditorState(IFactory& factory)
    : roomMode(factory.createRoomModeValue(RoomMode::NewRoom)),
      viewMode(factory.createViewModeValue(ViewMode::Edit)),
      subEditorTab(factory.createSubEditorTabValue(SubEditorTab::Elevation)),
      roomInUse(factory.createBoolValue(false)),
      roomRestoreProblem(factory.createStringValue(std::string())),
      roomSaveFailing(factory.createBoolValue(false)),
      sessionRoomProblem(factory.createStringValue(std::string()))
{
}

// Each Value<T> is held as an IValue<T>, whose virtual destructor lets the unique_ptr delete it
// correctly.
EditorState::EditorState()
    : roomMode(std::make_unique<Value<RoomMode>>(RoomMode::NewRoom)),
      viewMode(std::make_unique<Value<ViewMode>>(ViewMode::Edit)),
      subEditorTab(std::make_unique<Value<SubEditorTab>>(SubEditorTab::Elevation)),
      roomInUse(std::make_unique<Value<bool>>(false)),
      roomRestoreProblem(std::make_unique<Value<std::string>>(std::string())),
      roomSaveFailing(std::make_unique<Value<bool>>(false)),
      sessionRoomProblem(std::make_unique<Value<std::string>>(std::string()))
{
}

} // namespace qv::orvela::core
