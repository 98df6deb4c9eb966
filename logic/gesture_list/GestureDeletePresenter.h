#pragma once

#include "core/editing/ISubStringFilter.h"
#include "core/factory/IPresenter.h"
#include "core/model/IGestureCollection.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/rooms/IFileNameGenerator.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IButton.h"
#include "core/views/widgets/ITextEditor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;

/** The gesture list's delete button: removes the selected gesture at once, then its dry and
    render files and, when no other gesture uses it, its sample. The room's room.json is
    rewritten before any file goes, so the room on disk never names a deleted file; when that
    write fails the files stay. There is no way back, so the button acts only on a gesture the
    user can see: it is enabled while a gesture is selected and its card is shown, that is while
    its name passes the list's search field (the same filter the list applies). Message thread. */
class GestureDeletePresenter : public IPresenter,
                               public IButton::Listener,
                               public IGestureCollection::Listener,
                               public IValue<std::optional<std::uint64_t>>::Listener,
                               public IValue<std::string>::Listener,
                               public ITextEditor::Listener
{
public:
    /** Registers on the button, the search field, the room's gestures, their names and the
        selection, then pushes the enabled state. The room must outlive the presenter; the file
        name generator and the name filter come from factory. */
    GestureDeletePresenter(std::unique_ptr<IButton> button, std::unique_ptr<ITextEditor> searchField,
                           std::unique_ptr<IAppDataDirectory> directory, RoomModel& room, IFactory& factory);
    /** Unregisters from the names, the selection, the gestures, the field and the button. */
    ~GestureDeletePresenter() override;

    GestureDeletePresenter(const GestureDeletePresenter&) = delete;
    GestureDeletePresenter& operator=(const GestureDeletePresenter&) = delete;

    void buttonClicked() override;
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::optional<std::uint64_t> newValue) override;
    /** A gesture's name changed: its card may have appeared or gone. */
    void valueChanged(std::string newName) override;
    void textChanged(const std::string& text) override;

private:
    // The files of one gesture on disk, named before the gesture goes.
    struct GestureFiles
    {
        std::string roomId;
        std::string soundfile;
        std::string dryName;
        std::string renderName;
    };

    std::optional<std::size_t> getValidSelection();
    bool isShown(std::size_t index);
    void followNames(const std::vector<std::unique_ptr<Gesture>>& gestures);
    void unfollowNames();
    std::optional<GestureFiles> nameFiles(std::size_t index);
    void removeFiles(const GestureFiles& files);
    void reselect(std::size_t removedIndex);
    void pushEnabled();

    std::unique_ptr<IButton> button;
    std::unique_ptr<ITextEditor> searchField;
    std::unique_ptr<IAppDataDirectory> directory;
    RoomModel& room;
    std::unique_ptr<IFileNameGenerator> fileNames;
    std::unique_ptr<ISubStringFilter> nameFilter;
    std::vector<Gesture*> followed;
};

} // namespace qv::orvela::core
