#pragma once

#include "core/values/IValue.h"
#include "core/values/RoomMode.h"
#include "core/values/SubEditorTab.h"
#include "core/values/ViewMode.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

class IFactory;

/** The UI state of one instance, held by the processor next to the room model so that it
    outlives any editor: what the room editor does, which main view and which gesture-editor
    tab are shown, whether the room is claimed by another instance, whether its changes reach the
    disk and why the session's room is not open. Message thread only. */
struct EditorState
{
    /** Values made through the factory, in member order. */
    explicit EditorState(IFactory& factory);

    /** The same values made directly. */
    EditorState();

    /** What the room editor does; starts as NewRoom. */
    std::unique_ptr<IValue<RoomMode>> roomMode;
    /** Which main view is shown; starts as Edit. */
    std::unique_ptr<IValue<ViewMode>> viewMode;
    /** Which tab of the gesture editor is shown; starts as Elevation. */
    std::unique_ptr<IValue<SubEditorTab>> subEditorTab;
    /** True while this instance's room is open in another instance; starts false. */
    std::unique_ptr<IValue<bool>> roomInUse;
    /** Why the room a host's saved state named could not be opened, for the editor to tell the
        user; empty when there is nothing to tell (it is emptied once told). */
    std::unique_ptr<IValue<std::string>> roomRestoreProblem;
    /** True while the open room's changes can't be written: from a failed write of its room.json
        until a write succeeds; starts false. */
    std::unique_ptr<IValue<bool>> roomSaveFailing;
    /** Why the room the session names (a host's saved state, the standalone program's last room)
        can't be opened, while no room is open in its place: the session keeps naming that room,
        and the editor says why until the user opens or makes a room. Empty otherwise. */
    std::unique_ptr<IValue<std::string>> sessionRoomProblem;
};

} // namespace qv::orvela::core
