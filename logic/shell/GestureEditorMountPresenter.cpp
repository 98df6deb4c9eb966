/*
 * Reduces selection changes and gesture list changes to one question, answered in remount: which
 * gesture, if any, sits at the selected index now, and is it the one already mounted?
 */
#include "logic/shell/GestureEditorMountPresenter.h"

#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"

namespace qv::orvela::core
{

GestureEditorMountPresenter::GestureEditorMountPresenter(IGestureEditorMount& mount, RoomModel& room)
    : mount(mount),
      room(room),
      selectedIndex(room.getSelectedIndex())
{
    selectedIndex.addListener(this);
    room.addGesturesListener(this);
    remount();
}

GestureEditorMountPresenter::~GestureEditorMountPresenter()
{
    room.removeGesturesListener(this);
    selectedIndex.removeListener(this);
}

void GestureEditorMountPresenter::valueChanged(std::optional<std::uint64_t>)
{
    remount();
}

void GestureEditorMountPresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&)
{
    remount();
}

void GestureEditorMountPresenter::remount()
{
    const auto index = selectedIndex.get();
    Gesture* target = nullptr;
    // An index past the end counts as no selection: with two gestures, index 2 leaves target null.
    if (index && *index < room.getGestureCount())
        target = &room.getGesture(static_cast<std::size_t>(*index));
    if (target == mounted)
        return;
    // Recorded before the call, so a remount reached from within it stops at the check above.
    mounted = target;
    if (target != nullptr)
        mount.mount(*target);
    else
        mount.unmount();
}

} // namespace qv::orvela::core
