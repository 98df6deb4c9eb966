#include "editor/panels/gesture_list/GestureComponent.h"

#include "core/editing/ISoundfileImportQueue.h"
#include "core/model/RoomModel.h"
#include "core/rendering/GestureRenderStates.h"
#include "editor/panels/AudioFileConverterAdapter.h"
#include "editor/panels/AudioTrimmerAdapter.h"
#include "editor/shell/EditorTheme.h"
#include "editor/shell/adapters/ButtonAdapter.h"
#include "editor/shell/adapters/LabelAdapter.h"
#include "editor/shell/adapters/TextEditorAdapter.h"
#include "editor/shell/adapters/UserReturnClockAdapter.h"
#include "editor/shell/overlays/NoticeAdapter.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/ClockAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "platform/RegularFileInput.h"
#include "platform/RoomLockAdapter.h"
#include "platform/WorkerThreadAdapter.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <string>
#include <utility>

namespace qv::orvela
{
namespace
{
constexpr int rowHeight = 60;
// How long closing the list waits for an import's current step before it waits on regardless.
constexpr int importStopTimeoutMs = 5000;
const juce::Colour separatorColour{0xFF3D4A5E};

// The table model takes a factory only while it is built; a temporary one serves.
core::IFactory& whileBuilding(core::Factory&& factory)
{
    return factory;
}

struct SoundfileProbe
{
    float sampleRate = 0.0f;
    int numChannels = 0;
};

// Only reads the header. A file that no reader opens (a directory, a damaged or foreign file,
// one deleted since the drop) reports 0 and 0, which the importer refuses with its notice.
SoundfileProbe probeSoundfile(const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto reader = RegularFileInput::createReader(formats, file);
    if (reader == nullptr)
        return {};
    return {static_cast<float>(reader->sampleRate), static_cast<int>(reader->numChannels)};
}
} // namespace

GestureComponent::GestureComponent(core::RoomModel& room, core::GestureRenderStates& renderStates,
                                   const core::IValue<bool>& roomInUse, ConfirmationComponent& notices)
    : tableModel(whileBuilding(core::Factory{}))
{
    title.setJustificationType(juce::Justification::centredLeft);
    title.setTooltip("Every gesture in this room: a sound plus the path it travels.");
    styleSectionTitle(title);
    addAndMakeVisible(title);

    searchBox.setTextToShowWhenEmpty("Search", juce::Colour(0xFF525C68));
    searchBox.setTooltip("Show only the gestures whose name contains what you type.");
    addAndMakeVisible(searchBox);

    slotCountLabel.setJustificationType(juce::Justification::centredRight);
    slotCountLabel.setTooltip("How many of the 128 key slots the gestures of this room take.");
    slotCountLabel.setColour(juce::Label::textColourId, juce::Colour(0xFF75818F));
    addAndMakeVisible(slotCountLabel);

    auto& header = table.getHeader();
    header.addColumn("Gesture", 1, 100, 30, -1, juce::TableHeaderComponent::defaultFlags);
    header.setStretchToFitActive(true);
    table.setHeaderHeight(0);
    table.setRowHeight(rowHeight);
    table.getViewport()->setScrollBarsShown(true, false);
    table.setColour(juce::ListBox::backgroundColourId, juce::Colour(0x00000000));

    tableModel.onRowClicked = [this](int gestureIndex)
    { notifyListeners([gestureIndex](auto& listener) { listener.gestureClicked(gestureIndex); }); };
    tableModel.onRenamed = [this](int gestureIndex, const juce::String& text)
    {
        const std::string name = text.toStdString();
        notifyListeners([gestureIndex, &name](auto& listener) { listener.gestureRenamed(gestureIndex, name); });
    };
    tableModel.onKeyChosen = [this](int gestureIndex, int key)
    { notifyListeners([gestureIndex, key](auto& listener) { listener.gestureKeyChosen(gestureIndex, key); }); };
    tableModel.onColourChosen = [this](int gestureIndex, const std::string& colour) {
        notifyListeners([gestureIndex, &colour](auto& listener)
                        { listener.gestureColourChosen(gestureIndex, colour); });
    };
    tableModel.onSoundfileChosen = [this](int gestureIndex, const juce::File& file)
    { takeSoundfile(gestureIndex, file); };

    addButton.setRounded(true);
    table.setTooltip("One card per gesture. Click a card to edit that gesture.");
    addButton.setTooltip("Add an empty gesture to the room.");
    copyButton.setTooltip("Copy the selected gesture, sound and path included.");
    deleteButton.setTooltip("Delete the selected gesture.");
    addAndMakeVisible(table);
    addAndMakeVisible(addButton);
    addAndMakeVisible(copyButton);
    addAndMakeVisible(deleteButton);

    // Left to the framework, a click on the list's surface sent the keys somewhere different each
    // time: to the search box when the focus was outside the list, and to a card's name (where
    // typing does nothing) when a card had been clicked. The surface hands the keyboard on
    // itself, so the search box takes keys only when it is clicked.
    for (juce::Component* surface : {static_cast<juce::Component*>(this), static_cast<juce::Component*>(&title),
                                     static_cast<juce::Component*>(&slotCountLabel)})
        surface->setMouseClickGrabsKeyboardFocus(false);
    title.addMouseListener(this, false);
    slotCountLabel.addMouseListener(this, false);

    core::Factory factory;
    presenters.push_back(factory.createGestureAddPresenter(std::make_unique<ButtonAdapter>(addButton), room));
    // A sound deleted outside the program is looked for again when the user comes back to the window.
    presenters.push_back(factory.createGestureTablePresenter(*this, std::make_unique<AppDataDirectoryAdapter>(), room,
                                                             std::make_unique<UserReturnClockAdapter>(*this)));
    presenters.push_back(factory.createGestureFilterPresenter(makeTextEditorAdapter(searchBox), *this, room));
    presenters.push_back(factory.createGestureSlotCountPresenter(std::make_unique<LabelAdapter>(slotCountLabel), room));
    presenters.push_back(factory.createGestureRenderStatePresenter(*this, room, renderStates));
    presenters.push_back(factory.createGestureSelectionPresenter(*this, room.getSelectedIndex()));
    presenters.push_back(factory.createGestureDeletePresenter(std::make_unique<ButtonAdapter>(deleteButton),
                                                              makeTextEditorAdapter(searchBox),
                                                              std::make_unique<AppDataDirectoryAdapter>(), room));
    presenters.push_back(factory.createGestureDuplicatePresenter(std::make_unique<ButtonAdapter>(copyButton),
                                                                 makeTextEditorAdapter(searchBox),
                                                                 std::make_unique<AppDataDirectoryAdapter>(), room));
    presenters.push_back(factory.createGestureEditPresenter(*this, std::make_unique<AppDataDirectoryAdapter>(),
                                                            std::make_unique<NoticeAdapter>(notices), room));
    auto imports = factory.createSoundfileImportQueue(
        std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(), makeAudioTrimmerAdapter(),
        std::make_unique<AudioFileConverterAdapter>(),
        std::make_unique<WorkerThreadAdapter>("Orvela sound import", importStopTimeoutMs),
        std::make_unique<ClockAdapter>(), std::make_unique<RoomLockAdapter>(),
        std::make_unique<JsonSerializerAdapter>(), room, roomInUse);
    importQueue = imports.get();
    presenters.push_back(factory.createGestureSoundfileDropPresenter(
        *this, *this, std::make_unique<NoticeAdapter>(notices), std::move(imports),
        std::make_unique<AppDataDirectoryAdapter>(), room));
}

GestureComponent::~GestureComponent()
{
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent();
        focused != nullptr && table.isParentOf(focused))
        focused->giveAwayKeyboardFocus();
    commitOpenNameEdits();
    for (auto& presenter : presenters)
        presenter.reset();
    presenters.clear();
}

// The framework reports an editor's loss of focus through the message queue, by then to a card
// that is gone; a name typed when the list closes is committed here, while the presenters that
// take it still exist.
void GestureComponent::commitOpenNameEdits()
{
    std::vector<juce::Component::SafePointer<juce::Label>> editing;
    std::vector<juce::Component*> pending{&table};
    while (!pending.empty())
    {
        auto* component = pending.back();
        pending.pop_back();
        if (auto* label = dynamic_cast<juce::Label*>(component); label != nullptr && label->isBeingEdited())
            editing.emplace_back(label);
        for (auto* child : component->getChildren())
            pending.push_back(child);
    }
    // Committing refreshes the list, which may delete other cards.
    for (auto& label : editing)
        if (label != nullptr)
            label->hideEditor(false);
}

void GestureComponent::refreshList()
{
    // Each card redraws what changed on it; repainting the whole list on every push would redraw
    // every card, its thumbnail included, each time any gesture changes.
    table.updateContent();
}

template <typename Call>
void GestureComponent::notifyListeners(const Call& call)
{
    // A listener may add or remove listeners while it is told; each is told at most once, and
    // one removed meanwhile is not told at all.
    const auto snapshot = listeners;
    for (auto* listener : snapshot)
        if (listeners.count(listener) != 0)
            call(*listener);
}

void GestureComponent::takeSoundfile(int gestureIndex, const juce::File& file)
{
    const SoundfileProbe probe = probeSoundfile(file);
    const std::string path = file.getFullPathName().toStdString();
    notifyListeners([gestureIndex, &path, &probe](auto& listener)
                    { listener.soundfileChosen(gestureIndex, path, probe.sampleRate, probe.numChannels); });
}

void GestureComponent::setGestures(const std::vector<core::GestureData>& rows)
{
    tableModel.setGestures(rows);
    refreshList();
}

void GestureComponent::setSoundfiles(const std::vector<core::SoundfileSummary>& summaries)
{
    tableModel.setSoundfiles(summaries);
    refreshList();
}

void GestureComponent::setSelectedRow(std::optional<int> gestureIndex)
{
    tableModel.setSelectedRow(gestureIndex);
    refreshList();
}

void GestureComponent::addListener(core::IGestureTable::Listener* listener)
{
    if (listener != nullptr)
        listeners.insert(listener);
}

void GestureComponent::removeListener(core::IGestureTable::Listener* listener)
{
    listeners.erase(listener);
}

void GestureComponent::setRenderStates(const std::vector<int>& states)
{
    tableModel.setRenderStates(states);
    refreshList();
}

void GestureComponent::setVisibleRows(const std::vector<int>& gestureIndices)
{
    tableModel.setVisibleRows(gestureIndices);
    refreshList();
}

void GestureComponent::setImportingFiles(const std::vector<std::string>& fileNames)
{
    tableModel.setImportingFiles(fileNames);
    refreshList();
}

void GestureComponent::mouseDown(const juce::MouseEvent&)
{
    for (auto* holder = getParentComponent(); holder != nullptr; holder = holder->getParentComponent())
        if (holder->getWantsKeyboardFocus())
        {
            holder->grabKeyboardFocus();
            return;
        }
}

void GestureComponent::paint(juce::Graphics& g)
{
    drawPanel(g, getLocalBounds());
    g.setColour(separatorColour);
    g.fillRect(separator);
}

void GestureComponent::resized()
{
    auto area = getLocalBounds().reduced(4);
    auto titleRow = area.removeFromTop(18);
    slotCountLabel.setBounds(titleRow.removeFromRight(70));
    title.setBounds(titleRow);
    searchBox.setBounds(area.removeFromTop(22));
    area.removeFromTop(4);

    auto buttonRow = area.removeFromBottom(40);
    const int buttonY = buttonRow.getY() + 7;
    const int buttonHeight = std::max(buttonRow.getHeight() - 14, 0);
    addButton.setBounds(buttonRow.getX(), buttonY, 26, buttonHeight);
    copyButton.setBounds(addButton.getRight() + 4, buttonY, 26, buttonHeight);
    deleteButton.setBounds(copyButton.getRight() + 4, buttonY, 26, buttonHeight);

    separator = area.removeFromBottom(1);
    area.removeFromBottom(4);
    table.setBounds(area);
}
} // namespace qv::orvela
