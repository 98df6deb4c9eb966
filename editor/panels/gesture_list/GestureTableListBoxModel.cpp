#include "editor/panels/gesture_list/GestureTableListBoxModel.h"

#include "editor/panels/gesture_list/CallbackCopy.h"
#include "editor/panels/gesture_list/GestureRowComponent.h"
#include "editor/shell/adapters/Utf8Text.h"

#include <cstddef>
#include <cstdint>

namespace qv::orvela
{
namespace
{
// Which gesture a card was last filled with, kept on the card itself so that it dies with it.
const juce::Identifier& shownGestureProperty()
{
    static const juce::Identifier name{"gestureIndex"};
    return name;
}

constexpr int queuedState = 1;
constexpr int renderingState = 2;
constexpr int readyState = 3;

const juce::Colour quietColour{0xFF75818F};

bool showsGesture(const GestureRowComponent& card, int gestureIndex)
{
    const auto* shown = card.getProperties().getVarPointer(shownGestureProperty());
    return shown != nullptr && static_cast<int>(*shown) == gestureIndex;
}
} // namespace

GestureTableListBoxModel::GestureTableListBoxModel(core::IFactory& factory)
    : keyFinder(factory.createGestureKeyFinder())
{
}

GestureTableListBoxModel::~GestureTableListBoxModel() = default;

void GestureTableListBoxModel::setGestures(const std::vector<core::GestureData>& newRows)
{
    rows = newRows;
}

void GestureTableListBoxModel::setSoundfiles(const std::vector<core::SoundfileSummary>& summaries)
{
    soundfiles = summaries;
}

void GestureTableListBoxModel::setRenderStates(const std::vector<int>& states)
{
    renderStates = states;
}

void GestureTableListBoxModel::setImportingFiles(const std::vector<std::string>& fileNames)
{
    importingFiles = fileNames;
}

void GestureTableListBoxModel::setSelectedRow(std::optional<int> gestureIndex)
{
    selected = gestureIndex;
}

void GestureTableListBoxModel::setVisibleRows(const std::vector<int>& gestureIndices)
{
    visibleRows = gestureIndices;
}

std::optional<int> GestureTableListBoxModel::getGestureIndex(int rowNumber) const
{
    if (rowNumber < 0 || static_cast<std::size_t>(rowNumber) >= visibleRows.size())
        return std::nullopt;
    const int gestureIndex = visibleRows[static_cast<std::size_t>(rowNumber)];
    if (gestureIndex < 0 || static_cast<std::size_t>(gestureIndex) >= rows.size())
        return std::nullopt;
    return gestureIndex;
}

std::vector<int> GestureTableListBoxModel::collectKeysInUse() const
{
    std::vector<int> keys;
    keys.reserve(rows.size());
    for (const auto& row : rows)
        keys.push_back(row.midiNote);
    return keys;
}

GestureTableListBoxModel::RenderStatus GestureTableListBoxModel::describeRenderState(int state)
{
    switch (state)
    {
    case queuedState:
        return {"Qd", quietColour, false};
    case renderingState:
        return {{}, juce::Colour(0xFF7EC8FF), true};
    case readyState:
        return {"READY", juce::Colour(0xFF3A6AD8), false};
    default:
        return {{}, quietColour, false};
    }
}

juce::Colour GestureTableListBoxModel::parseColour(const std::string& text)
{
    std::uint32_t argb = 0;
    for (const char c : text)
    {
        const int digit =
            juce::CharacterFunctions::getHexDigitValue(static_cast<juce::juce_wchar>(static_cast<unsigned char>(c)));
        if (digit >= 0)
            argb = (argb << 4) | static_cast<std::uint32_t>(digit);
    }
    return juce::Colour(argb);
}

std::string GestureTableListBoxModel::formatColour(juce::Colour colour)
{
    return juce::String::toHexString(static_cast<juce::int64>(colour.getARGB())).toStdString();
}

int GestureTableListBoxModel::getNumRows()
{
    return static_cast<int>(visibleRows.size());
}

void GestureTableListBoxModel::paintRowBackground(juce::Graphics&, int, int, int, bool) {}

void GestureTableListBoxModel::paintCell(juce::Graphics&, int, int, int, int, bool) {}

juce::Component* GestureTableListBoxModel::refreshComponentForCell(int rowNumber, int columnId, bool,
                                                                   juce::Component* existingComponentToUpdate)
{
    const auto gestureIndex = getGestureIndex(rowNumber);
    if (columnId != 1 || !gestureIndex)
    {
        delete existingComponentToUpdate;
        return nullptr;
    }
    auto* card = dynamic_cast<GestureRowComponent*>(existingComponentToUpdate);
    if (card == nullptr)
    {
        delete existingComponentToUpdate;
        card = new GestureRowComponent();
    }
    fillCard(*card, *gestureIndex);
    bindCard(*card, *gestureIndex);
    return card;
}

void GestureTableListBoxModel::fillCard(GestureRowComponent& card, int gestureIndex)
{
    const auto index = static_cast<std::size_t>(gestureIndex);
    const core::GestureData& row = rows[index];
    card.setName(toJuceString(row.name));
    card.setKey(row.midiNote);
    card.setKeyBoxEnabled(keyFinder->hasFreeKey(collectKeysInUse()));
    card.setTrajectory(row.trajectory);
    const core::SoundfileSummary summary = index < soundfiles.size() ? soundfiles[index] : core::SoundfileSummary{};
    card.setSoundfileName(toJuceString(summary.displayName));
    card.setTrimmedLength(summary.trimmedSeconds);
    card.setNumChannels(summary.numChannels);
    card.setUseCount(summary.useCount);
    card.setSoundMissing(summary.missing);
    card.setSelected(selected.has_value() && *selected == gestureIndex);
    card.setColour(parseColour(row.colour));
    const RenderStatus status = describeRenderState(index < renderStates.size() ? renderStates[index] : 0);
    card.setRenderStatus(status.text, status.colour, status.spinnerVisible);
    card.setImportingFile(index < importingFiles.size() ? toJuceString(importingFiles[index]) : juce::String());
    card.getProperties().set(shownGestureProperty(), gestureIndex);
}

void GestureTableListBoxModel::bindCard(GestureRowComponent& card, int gestureIndex)
{
    // Each binding only forwards its copies of the card and the index: the call it makes can
    // replace this very closure (a refresh binds the card afresh) or delete the card.
    GestureRowComponent* const bound = &card;
    card.onClicked = [this, gestureIndex] { callCopyOf(onRowClicked, gestureIndex); };
    card.onRenamed = [this, bound, gestureIndex](const juce::String& edited)
    { renameFromCard(bound, gestureIndex, edited); };
    card.onKeyChosen = [this, bound, gestureIndex](int key) { keyFromCard(bound, gestureIndex, key); };
    card.onColourChosen = [this, gestureIndex](juce::Colour picked)
    { callCopyOf(onColourChosen, gestureIndex, formatColour(picked)); };
    card.onSoundfileChosen = [this, gestureIndex](const juce::File& file)
    { callCopyOf(onSoundfileChosen, gestureIndex, file); };
    card.getTakenKeys = [this, gestureIndex]
    { return keyFinder->keysExcept(collectKeysInUse(), static_cast<std::size_t>(gestureIndex)); };
}

// The presenters answer synchronously: an accepted name comes back through fresh rows before
// the call returns, and the refresh that follows may bind the card to another gesture or, when
// the name no longer matches the search, delete it. So the card is held through a safe pointer
// and the edited text is a copy; a refused name (empty, or over the byte limit) is put back.
void GestureTableListBoxModel::renameFromCard(GestureRowComponent* cardToCheck, int gestureIndex,
                                              const juce::String& edited)
{
    const juce::Component::SafePointer<GestureRowComponent> card(cardToCheck);
    const juce::String name(edited);
    callCopyOf(onRenamed, gestureIndex, name);
    if (card == nullptr || !showsGesture(*card, gestureIndex))
        return;
    const auto index = static_cast<std::size_t>(gestureIndex);
    if (index < rows.size() && toJuceString(rows[index].name) != name)
        card->setName(toJuceString(rows[index].name));
}

// A key the presenters do not take (another gesture's, or one whose dry file could not be moved)
// changes no row, so nothing would refresh the box: it is put back to the gesture's key.
void GestureTableListBoxModel::keyFromCard(GestureRowComponent* cardToCheck, int gestureIndex, int key)
{
    const juce::Component::SafePointer<GestureRowComponent> card(cardToCheck);
    callCopyOf(onKeyChosen, gestureIndex, key);
    if (card == nullptr || !showsGesture(*card, gestureIndex))
        return;
    const auto index = static_cast<std::size_t>(gestureIndex);
    if (index < rows.size() && rows[index].midiNote != key)
        card->setKey(rows[index].midiNote);
}
} // namespace qv::orvela
