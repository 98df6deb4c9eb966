#pragma once

#include "core/editing/ISubStringFilter.h"
#include "core/model/IGestureCollection.h"
#include "core/values/IValue.h"
#include "core/views/widgets/ITextEditor.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;

/** The selected gesture while the user can see its card: selected, in the room, and with a name
    that passes the list's search field (the filter the list itself applies). The list's buttons
    that act on the selected gesture (copy, delete) act only on this one, so a search that hides
    the selected card also greys them out. Tells its owner whenever the answer may have changed:
    the selection, the gestures, a gesture's name or the search text moved. Message thread. */
class ShownSelection : public IGestureCollection::Listener,
                       public IValue<std::optional<std::uint64_t>>::Listener,
                       public IValue<std::string>::Listener,
                       public ITextEditor::Listener
{
public:
    /** Registers on the search field, the room's gestures, their names and the selection; room
        must outlive this. changed is called after every change that may move the answer. */
    ShownSelection(std::unique_ptr<ITextEditor> searchField, RoomModel& room, IFactory& factory,
                   std::function<void()> changed);
    /** Unregisters from the selection, the names, the gestures and the field. */
    ~ShownSelection() override;

    ShownSelection(const ShownSelection&) = delete;
    ShownSelection& operator=(const ShownSelection&) = delete;

    /** The selected gesture's index when it is in the room and its card is shown; none otherwise. */
    std::optional<std::size_t> get();

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::optional<std::uint64_t> newValue) override;
    /** A gesture's name changed: its card may have appeared or gone. */
    void valueChanged(std::string newName) override;
    void textChanged(const std::string& text) override;

private:
    bool isShown(std::size_t index);
    void followNames(const std::vector<std::unique_ptr<Gesture>>& gestures);
    void unfollowNames();
    void tell();

    std::unique_ptr<ITextEditor> searchField;
    RoomModel& room;
    std::unique_ptr<ISubStringFilter> nameFilter;
    std::function<void()> onChange;
    std::vector<Gesture*> followed;
};

} // namespace qv::orvela::core
