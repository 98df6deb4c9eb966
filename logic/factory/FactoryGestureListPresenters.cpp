// The presenters of the gesture list.
#include "logic/factory/Factory.h"

#include "logic/gesture_list/GestureAddPresenter.h"
#include "logic/gesture_list/GestureDeletePresenter.h"
#include "logic/gesture_list/GestureDuplicatePresenter.h"
#include "logic/gesture_list/GestureEditPresenter.h"
#include "logic/gesture_list/GestureFilterPresenter.h"
#include "logic/gesture_list/GestureRenderStatePresenter.h"
#include "logic/gesture_list/GestureSelectionPresenter.h"
#include "logic/gesture_list/GestureSlotCountPresenter.h"
#include "logic/gesture_list/GestureSoundfileDropPresenter.h"
#include "logic/gesture_list/GestureTablePresenter.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{

// Builds the presenters for showing, filtering, selecting and changing the gestures of a room.
// Apart from the selection presenter, they are all given the caller's RoomModel, so that is where
// a change made by one becomes visible to the others. The IGestureTable is borrowed by reference
// because four of them work on it, whereas buttons, labels and search fields are moved in.
// Presenters that create further objects receive a local Factory, which does not outlive the call.
std::unique_ptr<IPresenter> Factory::createGestureAddPresenter(std::unique_ptr<IButton> button, RoomModel& room)
{
    Factory factory;
    return std::make_unique<GestureAddPresenter>(std::move(button), room, factory);
}

// Table and room are borrowed, directory and clock are owned. The table has to outlive this
// presenter as well as the selection, edit and drop presenters that are given it.
std::unique_ptr<IPresenter> Factory::createGestureTablePresenter(IGestureTable& table,
                                                                 std::unique_ptr<IAppDataDirectory> directory,
                                                                 RoomModel& room, std::unique_ptr<IClock> lookAgain)
{
    return std::make_unique<GestureTablePresenter>(table, std::move(directory), room, std::move(lookAgain));
}

// Takes ownership of its search field wrapper. The delete and duplicate presenters own one too, so
// a single search box needs three wrappers.
std::unique_ptr<IPresenter> Factory::createGestureFilterPresenter(std::unique_ptr<ITextEditor> searchField,
                                                                  IGestureVisibility& visibility, RoomModel& room)
{
    Factory factory;
    return std::make_unique<GestureFilterPresenter>(std::move(searchField), visibility, room, factory);
}

std::unique_ptr<IPresenter> Factory::createGestureSlotCountPresenter(std::unique_ptr<ILabel> label, RoomModel& room)
{
    Factory factory;
    return std::make_unique<GestureSlotCountPresenter>(std::move(label), room, factory);
}

// view and renderStates have nearly the same type name but are different types: the first is the
// interface to be updated, the second the state object. Both are borrowed.
std::unique_ptr<IPresenter> Factory::createGestureRenderStatePresenter(IGestureRenderStates& view, RoomModel& room,
                                                                       GestureRenderStates& renderStates)
{
    return std::make_unique<GestureRenderStatePresenter>(view, room, renderStates);
}

// The selection is an optional, so no selection is an empty value and index 0 stays free to mean
// an ordinary entry.
std::unique_ptr<IPresenter>
    Factory::createGestureSelectionPresenter(IGestureTable& table, IValue<std::optional<std::uint64_t>>& selectedIndex)
{
    return std::make_unique<GestureSelectionPresenter>(table, selectedIndex);
}

// The button, search field and directory are moved in, while the room stays shared so that the
// removal reaches the other presenters of the list.
std::unique_ptr<IPresenter> Factory::createGestureDeletePresenter(std::unique_ptr<IButton> button,
                                                                  std::unique_ptr<ITextEditor> searchField,
                                                                  std::unique_ptr<IAppDataDirectory> directory,
                                                                  RoomModel& room)
{
    Factory factory;
    return std::make_unique<GestureDeletePresenter>(std::move(button), std::move(searchField), std::move(directory),
                                                    room, factory);
}

// Has the same parameter list as createGestureDeletePresenter, so calling one in place of the
// other compiles and puts the wrong action on the button.
std::unique_ptr<IPresenter> Factory::createGestureDuplicatePresenter(std::unique_ptr<IButton> button,
                                                                     std::unique_ptr<ITextEditor> searchField,
                                                                     std::unique_ptr<IAppDataDirectory> directory,
                                                                     RoomModel& room)
{
    Factory factory;
    return std::make_unique<GestureDuplicatePresenter>(std::move(button), std::move(searchField), std::move(directory),
                                                       room, factory);
}

// Has no button: the table itself is what the presenter works with. The notice is owned, so it
// cannot be shared with the drop presenter.
std::unique_ptr<IPresenter> Factory::createGestureEditPresenter(IGestureTable& table,
                                                                std::unique_ptr<IAppDataDirectory> directory,
                                                                std::unique_ptr<INotice> notice, RoomModel& room)
{
    Factory factory;
    return std::make_unique<GestureEditPresenter>(table, std::move(directory), std::move(notice), room, factory);
}

// The import queue is moved in, so its lifetime is now in the presenter's hands. A caller who
// still needs the queue has to take a plain reference before this call, and must not use it after
// the presenter is gone.
std::unique_ptr<IPresenter> Factory::createGestureSoundfileDropPresenter(
    IGestureTable& table, IGestureImports& importsView, std::unique_ptr<INotice> notice,
    std::unique_ptr<ISoundfileImportQueue> imports, std::unique_ptr<IAppDataDirectory> directory, RoomModel& room)
{
    return std::make_unique<GestureSoundfileDropPresenter>(table, importsView, std::move(notice), std::move(imports),
                                                           std::move(directory), room);
}

} // namespace qv::orvela::core
