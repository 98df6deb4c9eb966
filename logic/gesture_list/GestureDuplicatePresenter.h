#pragma once

#include "core/editing/IGestureKeyFinder.h"
#include "core/factory/IPresenter.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/rooms/names/IFileNameGenerator.h"
#include "core/views/widgets/IButton.h"
#include "core/views/widgets/ITextEditor.h"
#include "logic/gesture_list/ShownSelection.h"

#include <memory>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;

/** The gesture list's copy button: appends a copy of the selected gesture on the free key
    nearest to A4, named by makeGestureCopyName ("<name> copy" within the name limit), gives it its
    own dry file and render (copies of the original's) and the same dry clip, and selects it. Like
    the delete button it acts only on a gesture the user can see: enabled while a gesture is
    selected, its card passes the list's search (ShownSelection) and a key is free. Message
    thread. */
class GestureDuplicatePresenter : public IPresenter, public IButton::Listener
{
public:
    /** Registers on the button, the search field, the room's gestures, their names and the
        selection, then pushes the enabled state. The room must outlive the presenter; key finder,
        file name generator and name filter come from factory. */
    GestureDuplicatePresenter(std::unique_ptr<IButton> button, std::unique_ptr<ITextEditor> searchField,
                              std::unique_ptr<IAppDataDirectory> directory, RoomModel& room, IFactory& factory);
    /** Unregisters from the button and lets go of the selection it follows. */
    ~GestureDuplicatePresenter() override;

    GestureDuplicatePresenter(const GestureDuplicatePresenter&) = delete;
    GestureDuplicatePresenter& operator=(const GestureDuplicatePresenter&) = delete;

    void buttonClicked() override;

private:
    void copyFiles(const Gesture& original, const Gesture& copy);
    void pushEnabled();

    std::unique_ptr<IButton> button;
    std::unique_ptr<IAppDataDirectory> directory;
    RoomModel& room;
    std::unique_ptr<IGestureKeyFinder> keyFinder;
    std::unique_ptr<IFileNameGenerator> fileNames;
    ShownSelection selection;
};

} // namespace qv::orvela::core
