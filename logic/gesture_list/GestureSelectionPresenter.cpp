/*
 * Carries the selection both ways between the table and a shared index value. A click only writes
 * the index; the row is marked from valueChanged, so a selection made elsewhere takes the same
 * path to the table.
 */
#include "logic/gesture_list/GestureSelectionPresenter.h"

#include <limits>

namespace qv::orvela::core
{

GestureSelectionPresenter::GestureSelectionPresenter(IGestureTable& view,
                                                     IValue<std::optional<std::uint64_t>>& selection)
    : table(view),
      selectedIndex(selection)
{
    table.addListener(this);
    selectedIndex.addListener(this);
    pushSelectedRow();
}

GestureSelectionPresenter::~GestureSelectionPresenter()
{
    selectedIndex.removeListener(this);
    table.removeListener(this);
}

void GestureSelectionPresenter::gestureClicked(int gestureIndex)
{
    // A negative row means no card: -1 empties the index, while 3 is stored as 3.
    if (gestureIndex < 0)
        selectedIndex.set(std::nullopt);
    else
        selectedIndex.set(static_cast<std::uint64_t>(gestureIndex));
}

void GestureSelectionPresenter::gestureRenamed(int, std::string) {}

void GestureSelectionPresenter::gestureKeyChosen(int, int) {}

void GestureSelectionPresenter::gestureColourChosen(int, std::string) {}

void GestureSelectionPresenter::soundfileChosen(int, std::string, float, int) {}

void GestureSelectionPresenter::valueChanged(std::optional<std::uint64_t>)
{
    pushSelectedRow();
}

void GestureSelectionPresenter::pushSelectedRow()
{
    // The collection keeps the index below its count (at most 128), so it always fits a row.
    const auto index = selectedIndex.get();
    // The range is checked before the narrowing cast to int; an empty index, or one too large for
    // int, clears the mark.
    if (index && *index <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        table.setSelectedRow(static_cast<int>(*index));
    else
        table.setSelectedRow(std::nullopt);
}

} // namespace qv::orvela::core
