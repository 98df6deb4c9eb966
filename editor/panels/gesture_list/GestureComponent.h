#pragma once

#include "core/factory/IPresenter.h"
#include "core/views/IGestureImports.h"
#include "core/views/IGestureRenderStates.h"
#include "core/views/IGestureTable.h"
#include "core/views/IGestureVisibility.h"
#include "editor/panels/gesture_list/GestureTableListBoxModel.h"
#include "uicore/buttons/PlusButton.h"
#include "uicore/gesture_buttons/CopyButton.h"
#include "uicore/gesture_buttons/TrashButton.h"
#include "uicore/widgets/Label.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace qv::orvela
{
namespace core
{
class GestureRenderStates;
class ISoundfileImportQueue;
class RoomModel;
} // namespace core
class ConfirmationComponent;

/** The edit view's left column: every gesture of the open room as a card in a scrolling list,
    with the section title and slot count above, a search box that filters the cards by name,
    and add, copy and delete buttons below.
    It holds no model state. It is the view of its own presenters, which it creates and owns:
    they push rows, sound summaries, render states, the selection and the search result
    through the three view interfaces, and hear the cards through IGestureTable::Listener.
    A sound file chosen or dropped on a card is probed here (rate and channel count, 0 and 0
    when no reader opens it) and handed to the import presenter, which refuses anything but a
    mono or stereo WAV or AIFF file at 44.1, 48 or 96 kHz with a notice on the given overlay.
    The import itself runs in the background, the card showing that it is importing, so the
    window keeps answering while a long file is copied or converted. Message thread only. */
class GestureComponent : public juce::Component,
                         public core::IGestureTable,
                         public core::IGestureRenderStates,
                         public core::IGestureVisibility,
                         public core::IGestureImports
{
public:
    /** Builds the widgets and the presenters, which fill the list at once. room, renderStates and
        roomInUse (true while another instance holds the open room) are the processor's; notices is
        the edit view's full-size overlay for the import's notices. All must outlive the panel. */
    GestureComponent(core::RoomModel& room, core::GestureRenderStates& renderStates,
                     const core::IValue<bool>& roomInUse, ConfirmationComponent& notices);
    /** Commits a name being edited, then destroys the presenters (first created first) while
        the widgets they hold adapters over still exist. */
    ~GestureComponent() override;

    GestureComponent(const GestureComponent&) = delete;
    GestureComponent& operator=(const GestureComponent&) = delete;

    void setGestures(const std::vector<core::GestureData>& rows) override;
    void setSoundfiles(const std::vector<core::SoundfileSummary>& summaries) override;
    void setSelectedRow(std::optional<int> gestureIndex) override;
    void addListener(core::IGestureTable::Listener* listener) override;
    void removeListener(core::IGestureTable::Listener* listener) override;

    void setRenderStates(const std::vector<int>& states) override;

    void setVisibleRows(const std::vector<int>& gestureIndices) override;

    void setImportingFiles(const std::vector<std::string>& fileNames) override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    /** A click on the list's own surface (its background, title and count) hands the keyboard to
        the nearest enclosing component that takes it, as a click on any empty part of the view
        does. */
    void mouseDown(const juce::MouseEvent& event) override;

    /** The imports of sound files into gestures, those of rooms left included. */
    const core::ISoundfileImportQueue& getImports() const { return *importQueue; }

private:
    void refreshList();
    template <typename Call>
    void notifyListeners(const Call& call);
    void takeSoundfile(int gestureIndex, const juce::File& file);
    void commitOpenNameEdits();

    uicore::Label title{"gesturesTitle", "GESTURES"};
    juce::TextEditor searchBox;
    GestureTableListBoxModel tableModel;
    juce::TableListBox table{"gestureTable", &tableModel};
    uicore::PlusButton addButton;
    uicore::CopyButton copyButton;
    uicore::TrashButton deleteButton;
    uicore::Label slotCountLabel{"gestureSlotCount", ""};
    juce::Rectangle<int> separator;
    std::set<core::IGestureTable::Listener*> listeners;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
    // Owned by one of the presenters, which live as long as the panel.
    core::ISoundfileImportQueue* importQueue = nullptr;
};
} // namespace qv::orvela
