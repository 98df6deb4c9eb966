#pragma once

#include "core/views/IGestureTable.h"
#include "tests/fakes/ListenerSet.h"

#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** The gesture cards: records what presenters set (silently, like the real table) and lets the
    test act on a card. */
class FakeGestureTable : public core::IGestureTable
{
public:
    void setGestures(const std::vector<core::GestureData>& newRows) override
    {
        rows = newRows;
        ++setGesturesCount;
    }

    void setSoundfiles(const std::vector<core::SoundfileSummary>& newSummaries) override
    {
        summaries = newSummaries;
        ++setSoundfilesCount;
    }

    void setSelectedRow(std::optional<int> gestureIndex) override
    {
        selectedRow = gestureIndex;
        selectedRowCalls.push_back(gestureIndex);
    }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** The user clicks a card. */
    void clickCard(int gestureIndex)
    {
        listeners.notify([=](Listener& l) { l.gestureClicked(gestureIndex); });
    }

    /** The user edits the name on a card (the field keeps at most 20 characters). */
    void rename(int gestureIndex, const std::string& name)
    {
        const std::string kept = name.substr(0, 20);
        listeners.notify([&](Listener& l) { l.gestureRenamed(gestureIndex, kept); });
    }

    /** The user chooses a key in a card's key box. */
    void chooseKey(int gestureIndex, int key)
    {
        listeners.notify([=](Listener& l) { l.gestureKeyChosen(gestureIndex, key); });
    }

    /** The user chooses a colour (ARGB hex text) on a card. */
    void chooseColour(int gestureIndex, const std::string& colour)
    {
        listeners.notify([&](Listener& l) { l.gestureColourChosen(gestureIndex, colour); });
    }

    /** The user chooses or drops a sound file on a card; rate and channels as read from it. */
    void chooseSoundfile(int gestureIndex, const std::string& path, float sampleRate, int numChannels)
    {
        listeners.notify([&](Listener& l) { l.soundfileChosen(gestureIndex, path, sampleRate, numChannels); });
    }

    const std::vector<core::GestureData>& getRows() const { return rows; }
    int getSetGesturesCount() const { return setGesturesCount; }
    const std::vector<core::SoundfileSummary>& getSoundfiles() const { return summaries; }
    int getSetSoundfilesCount() const { return setSoundfilesCount; }
    std::optional<int> getSelectedRow() const { return selectedRow; }
    /** Every setSelectedRow argument, in order. */
    const std::vector<std::optional<int>>& getSelectedRowCalls() const { return selectedRowCalls; }
    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    std::vector<core::GestureData> rows;
    int setGesturesCount = 0;
    std::vector<core::SoundfileSummary> summaries;
    int setSoundfilesCount = 0;
    std::optional<int> selectedRow;
    std::vector<std::optional<int>> selectedRowCalls;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
