#pragma once

#include "core/editing/IGestureKeyFinder.h"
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

/** The gesture list's copy button: appends a copy of the selected gesture on the free key
    nearest to A4, named "<name> copy" within the name limit (kMaxGestureNameBytes), gives it its own dry file
    and the same dry clip, and selects it. Enabled only while a gesture is selected and a key is
    free. Message thread. */
class GestureDuplicatePresenter : public IPresenter,
                                  public IButton::Listener,
                                  public IGestureCollection::Listener,
                                  public IValue<std::optional<std::uint64_t>>::Listener
{
public:
    /** Registers on the button, the room's gestures and the selection, then pushes the enabled
        state. The room must outlive the presenter; key finder and file name generator come from
        factory. */
    GestureDuplicatePresenter(std::unique_ptr<IButton> button, std::unique_ptr<IAppDataDirectory> directory,
                              RoomModel& room, IFactory& factory);
    /** Unregisters from the selection, the gestures and the button. */
    ~GestureDuplicatePresenter() override;

    GestureDuplicatePresenter(const GestureDuplicatePresenter&) = delete;
    GestureDuplicatePresenter& operator=(const GestureDuplicatePresenter&) = delete;

    /** The name of a copy: the first 15 bytes of name (all of it when shorter, one UTF-8
        character less when the cut would split one) followed by " copy". */
    static std::string makeCopyName(const std::string& name);

    void buttonClicked() override;
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::optional<std::uint64_t> newValue) override;

private:
    std::optional<std::size_t> getValidSelection();
    void copyDryFile(const Gesture& original, int copyKey);
    void pushEnabled();

    std::unique_ptr<IButton> button;
    std::unique_ptr<IAppDataDirectory> directory;
    RoomModel& room;
    std::unique_ptr<IGestureKeyFinder> keyFinder;
    std::unique_ptr<IFileNameGenerator> fileNames;
};

} // namespace qv::orvela::core
