#pragma once

#include "core/editing/IGestureKeyFinder.h"
#include "core/factory/IFactory.h"
#include "core/model/GestureData.h"
#include "core/views/SoundfileSummary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela
{
class GestureRowComponent;

/** The gesture list's table model: keeps what the list's presenters pushed last (one row and
    one sound summary per gesture, the render states, the selection and the gestures left
    visible by the search), gives the list one card per visible gesture, and turns what the user
    does on a card into callbacks that carry the gesture's index, never the visible row number.
    It tolerates data that does not line up: missing summaries or states show as none, and a
    visible entry without a row gets no card. It refreshes nothing itself; the panel updates the
    list after each setter. Message thread only. */
class GestureTableListBoxModel : public juce::TableListBoxModel
{
public:
    /** A card was pressed. */
    std::function<void(int gestureIndex)> onRowClicked;
    /** A card's name editor committed a changed text. */
    std::function<void(int gestureIndex, const juce::String& name)> onRenamed;
    /** A key was picked on a card. */
    std::function<void(int gestureIndex, int key)> onKeyChosen;
    /** A colour was picked on a card, as lowercase ARGB hex text. */
    std::function<void(int gestureIndex, const std::string& colour)> onColourChosen;
    /** A supported sound file was chosen for or dropped on a card. */
    std::function<void(int gestureIndex, const juce::File& file)> onSoundfileChosen;

    /** Empty data and callbacks; the key finder comes from factory, which is not kept. */
    explicit GestureTableListBoxModel(core::IFactory& factory);
    ~GestureTableListBoxModel() override;

    GestureTableListBoxModel(const GestureTableListBoxModel&) = delete;
    GestureTableListBoxModel& operator=(const GestureTableListBoxModel&) = delete;

    /** One row per gesture, in the room's order. */
    void setGestures(const std::vector<core::GestureData>& rows);
    /** One sound summary per gesture, in the same order. */
    void setSoundfiles(const std::vector<core::SoundfileSummary>& summaries);
    /** One render state per gesture (0 none, 1 queued, 2 rendering, 3 waiting for the player). */
    void setRenderStates(const std::vector<int>& states);
    /** Per gesture, the name of the file being imported into it (empty for none). */
    void setImportingFiles(const std::vector<std::string>& fileNames);
    /** The selected gesture's index; none for no selection. */
    void setSelectedRow(std::optional<int> gestureIndex);
    /** The gestures to show, in the order to show them. */
    void setVisibleRows(const std::vector<int>& gestureIndices);

    /** The gesture shown in a visible row; none past the visible list or for an entry that
        names no row. */
    std::optional<int> getGestureIndex(int rowNumber) const;

    /** What a card shows for a render state. */
    struct RenderStatus
    {
        /** Pill text; empty for no pill. */
        juce::String text;
        /** Pill and spinner colour. */
        juce::Colour colour;
        /** Whether the spinner turns. */
        bool spinnerVisible = false;
    };

    /** The card's status for state: "Qd" queued, the spinner while rendering, "READY" when
        waiting for the player, nothing otherwise (also for unknown states). */
    static RenderStatus describeRenderState(int state);

    /** A row's colour text read as 32-bit ARGB: hexadecimal digits count, everything else is
        skipped, and of more than eight digits the last eight remain. */
    static juce::Colour parseColour(const std::string& text);

    /** A colour as the model stores it: ARGB in lowercase hexadecimal without leading zeros. */
    static std::string formatColour(juce::Colour colour);

    int getNumRows() override;
    void paintRowBackground(juce::Graphics&, int, int, int, bool) override;
    void paintCell(juce::Graphics&, int, int, int, int, bool) override;
    juce::Component* refreshComponentForCell(int rowNumber, int columnId, bool isRowSelected,
                                             juce::Component* existingComponentToUpdate) override;

private:
    void fillCard(GestureRowComponent& card, int gestureIndex);
    void bindCard(GestureRowComponent& card, int gestureIndex);
    std::vector<int> collectKeysInUse() const;

    void renameFromCard(GestureRowComponent* card, int gestureIndex, const juce::String& edited);
    void keyFromCard(GestureRowComponent* card, int gestureIndex, int key);

    std::unique_ptr<core::IGestureKeyFinder> keyFinder;
    std::vector<core::GestureData> rows;
    std::vector<core::SoundfileSummary> soundfiles;
    std::vector<int> renderStates;
    std::vector<std::string> importingFiles;
    std::optional<int> selected;
    std::vector<int> visibleRows;
};
} // namespace qv::orvela
