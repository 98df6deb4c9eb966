#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/IGestureTable.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Keeps the gesture list's selected card and the room's selected-gesture index in step: a
    click selects, a change of the index moves the mark. Message thread. */
class GestureSelectionPresenter : public IPresenter,
                                  public IGestureTable::Listener,
                                  public IValue<std::optional<std::uint64_t>>::Listener
{
public:
    /** Registers on the table and the index, then marks the selected row. Both must outlive the
        presenter. */
    GestureSelectionPresenter(IGestureTable& table, IValue<std::optional<std::uint64_t>>& selectedIndex);
    /** Unregisters from the index, then from the table. */
    ~GestureSelectionPresenter() override;

    GestureSelectionPresenter(const GestureSelectionPresenter&) = delete;
    GestureSelectionPresenter& operator=(const GestureSelectionPresenter&) = delete;

    void gestureClicked(int gestureIndex) override;
    void gestureRenamed(int gestureIndex, std::string name) override;
    void gestureKeyChosen(int gestureIndex, int key) override;
    void gestureColourChosen(int gestureIndex, std::string colour) override;
    void soundfileChosen(int gestureIndex, std::string path, float sampleRate, int numChannels) override;
    void valueChanged(std::optional<std::uint64_t> newValue) override;

private:
    void pushSelectedRow();

    IGestureTable& table;
    IValue<std::optional<std::uint64_t>>& selectedIndex;
};

} // namespace qv::orvela::core
