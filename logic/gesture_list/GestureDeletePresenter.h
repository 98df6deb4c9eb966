#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/IGestureCollection.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/rooms/IFileNameGenerator.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IButton.h"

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
    write fails the files stay. Enabled only while a gesture is selected. Message thread. */
class GestureDeletePresenter : public IPresenter,
                               public IButton::Listener,
                               public IGestureCollection::Listener,
                               public IValue<std::optional<std::uint64_t>>::Listener
{
public:
    /** Registers on the button, the room's gestures and the selection, then pushes the enabled
        state. The room must outlive the presenter; the file name generator comes from factory. */
    GestureDeletePresenter(std::unique_ptr<IButton> button, std::unique_ptr<IAppDataDirectory> directory,
                           RoomModel& room, IFactory& factory);
    /** Unregisters from the selection, the gestures and the button. */
    ~GestureDeletePresenter() override;

    GestureDeletePresenter(const GestureDeletePresenter&) = delete;
    GestureDeletePresenter& operator=(const GestureDeletePresenter&) = delete;

    void buttonClicked() override;
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::optional<std::uint64_t> newValue) override;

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
    std::optional<GestureFiles> nameFiles(std::size_t index);
    void removeFiles(const GestureFiles& files);
    void reselect(std::size_t removedIndex);
    void pushEnabled();

    std::unique_ptr<IButton> button;
    std::unique_ptr<IAppDataDirectory> directory;
    RoomModel& room;
    std::unique_ptr<IFileNameGenerator> fileNames;
};

} // namespace qv::orvela::core
