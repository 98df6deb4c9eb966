#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/rooms/names/IFileNameGenerator.h"
#include "core/views/widgets/IButton.h"
#include "core/views/widgets/ITextEditor.h"
#include "logic/gesture_list/ShownSelection.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;

/** The gesture list's delete button: removes the selected gesture at once, then its dry file,
    its render and its sample, each only when no gesture left in the room asks for that file. The
    room's room.json is rewritten before any file goes, so the room on disk never names a deleted
    file; when that write fails the files stay. There is no way back, so the button acts only on a gesture the
    user can see: it is enabled while a gesture is selected and its card is shown, that is while
    its name passes the list's search field (ShownSelection). Message thread. */
class GestureDeletePresenter : public IPresenter, public IButton::Listener
{
public:
    /** Registers on the button, the search field, the room's gestures, their names and the
        selection, then pushes the enabled state. The room must outlive the presenter; the file
        name generator and the name filter come from factory. */
    GestureDeletePresenter(std::unique_ptr<IButton> button, std::unique_ptr<ITextEditor> searchField,
                           std::unique_ptr<IAppDataDirectory> directory, RoomModel& room, IFactory& factory);
    /** Unregisters from the button and lets go of the selection it follows. */
    ~GestureDeletePresenter() override;

    GestureDeletePresenter(const GestureDeletePresenter&) = delete;
    GestureDeletePresenter& operator=(const GestureDeletePresenter&) = delete;

    void buttonClicked() override;

private:
    // The files of one gesture on disk, named before the gesture goes.
    struct GestureFiles
    {
        std::string roomId;
        std::string soundfile;
        std::string dryName;
        std::string renderName;
    };

    std::optional<GestureFiles> nameFiles(std::size_t index);
    void removeFiles(const GestureFiles& files);
    void reselect(std::size_t removedIndex);
    void pushEnabled();

    std::unique_ptr<IButton> button;
    std::unique_ptr<IAppDataDirectory> directory;
    RoomModel& room;
    std::unique_ptr<IFileNameGenerator> fileNames;
    ShownSelection selection;
};

} // namespace qv::orvela::core
