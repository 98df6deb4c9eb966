#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/IGestureCollection.h"
#include "core/values/IValue.h"
#include "core/views/IGestureEditorMount.h"

#include <cstdint>
#include <optional>

namespace qv::orvela::core
{

class Gesture;
class RoomModel;

/** Keeps the edit view showing the selected gesture: mounts the gesture editor on it, mounts it
    anew when another gesture comes to sit at the selected index, and empties the view when
    nothing valid is selected. A change that leaves the same gesture selected leaves the
    mounted editor and its presenters alone. Nothing is mounted at the start, so an empty
    selection at construction calls neither mount nor unmount. */
class GestureEditorMountPresenter : public IPresenter,
                                    public IValue<std::optional<std::uint64_t>>::Listener,
                                    public IGestureCollection::Listener
{
public:
    /** Registers on the room's selection and gesture list, then mounts the selected gesture (or
        unmounts). mount and room must outlive this. */
    GestureEditorMountPresenter(IGestureEditorMount& mount, RoomModel& room);
    /** Unregisters; leaves whatever is mounted in place. */
    ~GestureEditorMountPresenter() override;

    GestureEditorMountPresenter(const GestureEditorMountPresenter&) = delete;
    GestureEditorMountPresenter& operator=(const GestureEditorMountPresenter&) = delete;

    /** The selection moved: remounts when it names another gesture. */
    void valueChanged(std::optional<std::uint64_t> newIndex) override;
    /** The gesture list changed: remounts when another gesture now sits at the selection. */
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;

private:
    void remount();

    IGestureEditorMount& mount;
    RoomModel& room;
    IValue<std::optional<std::uint64_t>>& selectedIndex;
    // Only compared, never dereferenced: the gesture may already be on its way out.
    const Gesture* mounted = nullptr;
};

} // namespace qv::orvela::core
