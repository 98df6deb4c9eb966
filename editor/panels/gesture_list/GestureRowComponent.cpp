#include "editor/panels/gesture_list/GestureRowComponent.h"

#include "core/units/ProgramConstants.h"
#include "editor/panels/gesture_list/CallbackCopy.h"
#include "editor/panels/names/NameInputFilter.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/adapters/Utf8Text.h"
#include "platform/RegularFileInput.h"
#include "uicore/widgets/PopupFocusReturn.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv::orvela
{
namespace
{
constexpr int numKeys = 128;

const juce::Colour cardFill{0xFF141821};
const juce::Colour selectedCardFill{0xFF182338};
const juce::Colour selectionBlue{0xFF3A6AD8};
const juce::Colour outline{0xFF3D4A5E};
const juce::Colour dropFill{0x333A6AD8};
const juce::Colour badgeFill{0xFF2E3949};
const juce::Colour text{0xFFCCD4DE};
const juce::Colour mutedText{0xFF75818F};
const juce::Colour hintText{0xFF525C68};
const juce::Colour importingColour{0xFF7EC8FF};

constexpr float cornerSize = 6.0f;
constexpr int stripeWidth = 5;
constexpr int badgeHeight = 14;
// The sound file line, and the warning dot that leads it while the sound is missing: the dot
// where the line's text starts otherwise (the label insets its text by 5 px), the text after it.
constexpr int soundfileLineX = 76;
constexpr int missingMarkerX = 80;
constexpr int missingMarkerY = 36;
constexpr int missingMarkerSize = 8;
constexpr int missingLabelIndent = 11;

// U+00B7 and U+00D7 in UTF-8.
constexpr const char* middleDot = "\xc2\xb7";
constexpr const char* multiplicationSign = "\xc3\x97";
constexpr const char* ellipsis = "\xe2\x80\xa6";
const char* const soundfileTooltip = "The soundfile of this gesture and the length of its trimmed sound.";
const char* const missingText = "Missing sound: ";
const char* const missingTooltip =
    "This gesture's soundfile is missing from the room's folder, so it can't be shown, trimmed or "
    "rendered again. Drop a soundfile on the row to give the gesture a sound again.";
const char* const importingTooltip =
    "The soundfile being imported into this gesture. It keeps its sound until the "
    "new one is in.";
} // namespace

GestureRowComponent::GestureRowComponent()
{
    formatManager.registerBasicFormats();

    for (int key = 0; key < numKeys; ++key)
        keyBox.addItem(toJuceString(core::getMidiNoteName(key)), key + 1);
    keyBox.setSelectedId(1, juce::dontSendNotification);
    keyBox.onMouseDown = [this] { greyOutTakenKeys(); };
    keyBox.onChange = [this] { chooseKey(); };
    keyBox.setColour(juce::ComboBox::backgroundColourId, juce::Colour(0xFF080B10));
    keyBox.setColour(juce::ComboBox::outlineColourId, outline);
    keyBox.setColour(juce::ComboBox::textColourId, juce::Colour(0xFF7EC8FF));
    keyBox.setColour(juce::ComboBox::arrowColourId, mutedText);
    addAndMakeVisible(keyBox);

    nameLabel.setEditable(true, false, false);
    nameLabel.setInterceptsMouseClicks(false, true);
    nameLabel.onEditorShow = [this] { limitNameLength(); };
    nameLabel.setFont(nameLabel.getFont().withHeight(14.0f));
    nameLabel.setColour(juce::Label::textColourId, text);
    nameLabel.setColour(juce::Label::backgroundColourId, juce::Colour(0x00000000));
    nameLabel.setJustificationType(juce::Justification::centredLeft);
    nameLabel.onTextChange = [this] { commitRename(); };
    addAndMakeVisible(nameLabel);

    soundfileLabel.setFont(soundfileLabel.getFont().withHeight(11.0f));
    soundfileLabel.setColour(juce::Label::textColourId, mutedText);
    soundfileLabel.setJustificationType(juce::Justification::centredLeft);
    addAndMakeVisible(soundfileLabel);

    loadButton.setColour(juce::TextButton::buttonColourId, badgeFill);
    loadButton.setColour(juce::TextButton::textColourOffId, text);
    loadButton.onClick = [this] { chooseSoundfile(); };
    addAndMakeVisible(loadButton);

    dropHintLabel.setFont(dropHintLabel.getFont().withHeight(11.0f));
    dropHintLabel.setColour(juce::Label::textColourId, hintText);
    dropHintLabel.setJustificationType(juce::Justification::centredLeft);
    addAndMakeVisible(dropHintLabel);

    spinner.setInterceptsMouseClicks(false, false);
    addChildComponent(spinner);
    addAndMakeVisible(thumbnail);

    setTooltip(
        "A gesture: a sound and the path it travels. Click to select it, or click the colour stripe on the "
        "left to recolour the row.");
    keyBox.setTooltip(
        "The key that triggers this gesture. Keys taken by another gesture are greyed out, and the "
        "dropdown is disabled once every key is taken.");
    nameLabel.setTooltip("Name of the gesture. Click to rename it.");
    soundfileLabel.setTooltip(soundfileTooltip);
    loadButton.setTooltip("Pick the soundfile of this gesture: one mono or stereo .wav or .aiff file.");
    dropHintLabel.setTooltip("A soundfile can also be dragged straight onto the row.");
    thumbnail.setTooltip("The path this gesture travels, seen from above.");

    // A press anywhere on the card, on a child or on a child's own parts, selects the gesture.
    for (auto* child : getChildren())
        child->addMouseListener(this, true);

    updateSoundfileVisibility();
}

GestureRowComponent::~GestureRowComponent()
{
    for (auto* child : getChildren())
        child->removeMouseListener(this);
}

void GestureRowComponent::setName(const juce::String& name)
{
    // Setting a label's text closes its editor, so an unchanged name must not touch it: the list
    // refreshes on every change of any gesture, also while this name is being edited.
    if (nameLabel.getText() == name)
        return;
    nameLabel.setText(name, juce::dontSendNotification);
    repaint();
}

void GestureRowComponent::setKey(int key)
{
    if (keyBox.getSelectedId() != key + 1)
        keyBox.setSelectedId(key + 1, juce::dontSendNotification);
}

void GestureRowComponent::setKeyBoxEnabled(bool enabled)
{
    if (keyBox.isEnabled() != enabled)
        keyBox.setEnabled(enabled);
}

void GestureRowComponent::setTrajectory(const std::vector<core::TrajectoryNode>& nodes)
{
    thumbnail.setNodes(nodes);
}

void GestureRowComponent::setSoundfileName(const juce::String& name)
{
    soundfileName = name;
    updateSoundfileLabel();
    updateSoundfileVisibility();
}

void GestureRowComponent::setTrimmedLength(float seconds)
{
    if (seconds == trimmedSeconds)
        return;
    trimmedSeconds = seconds;
    updateSoundfileLabel();
}

void GestureRowComponent::setNumChannels(int channels)
{
    if (channels == numChannels)
        return;
    numChannels = channels;
    updateSoundfileLabel();
}

void GestureRowComponent::setUseCount(int count)
{
    if (count == useCount)
        return;
    useCount = count;
    repaint();
}

void GestureRowComponent::setSoundMissing(bool missing)
{
    if (missing == soundMissing)
        return;
    soundMissing = missing;
    updateSoundfileLabel();
}

void GestureRowComponent::setSelected(bool shouldBeSelected)
{
    if (shouldBeSelected == selected)
        return;
    selected = shouldBeSelected;
    // On an unselected card the first click on the name selects the gesture; only the next one
    // opens the editor.
    nameLabel.setInterceptsMouseClicks(selected, true);
    repaint();
}

void GestureRowComponent::setColour(juce::Colour newColour)
{
    if (newColour == colour)
        return;
    colour = newColour;
    repaint();
}

void GestureRowComponent::setRenderStatus(const juce::String& newText, juce::Colour newColour, bool spinnerVisible)
{
    if (newText == statusText && newColour == statusColour && spinnerVisible == renderSpinner)
        return;
    statusText = newText;
    statusColour = newColour;
    renderSpinner = spinnerVisible;
    updateSpinner();
    repaint();
}

void GestureRowComponent::setImportingFile(const juce::String& fileName)
{
    if (fileName == importingFile)
        return;
    importingFile = fileName;
    updateSoundfileLabel();
    updateSoundfileVisibility();
    updateSpinner();
    repaint();
}

void GestureRowComponent::updateSpinner()
{
    // An import turns the spinner too, in the accent colour, whatever the render shows.
    spinner.setColour(uicore::Spinner::iconColourId, isImporting() ? importingColour : statusColour);
    spinner.setVisible(renderSpinner || isImporting());
}

void GestureRowComponent::updateSoundfileVisibility()
{
    const bool hasLine = soundfileName.isNotEmpty() || isImporting();
    soundfileLabel.setVisible(hasLine);
    loadButton.setVisible(!hasLine);
    dropHintLabel.setVisible(!hasLine);
}

bool GestureRowComponent::showsMissingSound() const
{
    return soundMissing && soundfileName.isNotEmpty() && !isImporting();
}

void GestureRowComponent::updateSoundfileLabel()
{
    const bool missing = showsMissingSound();
    soundfileLabel.setColour(juce::Label::textColourId, missing ? EditorPalette::warning : mutedText);
    soundfileLabel.setTooltip(isImporting() ? importingTooltip : missing ? missingTooltip : soundfileTooltip);
    // The dot and the indented line come and go with the missing sound. Only then is the dot's
    // place redrawn: the list refreshes every card at every change of any gesture.
    if (missing != missingMarkerShown)
    {
        missingMarkerShown = missing;
        layOutSoundfileLine();
        repaint(getMissingMarkerBounds().getSmallestIntegerContainer());
    }
    if (isImporting())
    {
        soundfileLabel.setText("Importing " + importingFile + juce::String::fromUTF8(ellipsis),
                               juce::dontSendNotification);
        return;
    }
    if (missing)
    {
        // What the sound was is all there is to tell: no channels or length of a file not there.
        soundfileLabel.setText(missingText + soundfileName, juce::dontSendNotification);
        return;
    }
    juce::String shown = soundfileName;
    if (shown.isNotEmpty())
    {
        if (numChannels >= 2)
            shown << " [s]";
        else if (numChannels == 1)
            shown << " [m]";
        if (trimmedSeconds > 0.0f)
            shown << " " << juce::String::fromUTF8(middleDot) << " " << juce::String(trimmedSeconds, 1) << "s";
    }
    soundfileLabel.setText(shown, juce::dontSendNotification);
}

void GestureRowComponent::resized()
{
    const int width = getWidth();
    const int middle = std::max(getHeight() - 4, 0) / 2;
    keyBox.setBounds(12, middle - 9, 58, 22);
    nameLabel.setBounds(76, 12, 110, 20);
    layOutSoundfileLine();
    loadButton.setBounds(76, 33, 44, 14);
    dropHintLabel.setBounds(126, 32, 95, 16);
    thumbnail.setBounds(std::max(width - 2, 0) - 53, middle - 18, 40, 40);
    const int spinnerX = nameLabel.getRight() + 6;
    const int size = std::clamp(thumbnail.getX() - spinnerX - 6, 0, 18);
    spinner.setBounds(spinnerX, 22 - size / 2, size, size);
}

void GestureRowComponent::layOutSoundfileLine()
{
    const int indent = missingMarkerShown ? missingLabelIndent : 0;
    soundfileLabel.setBounds(soundfileLineX + indent, 32, std::max(getWidth() - 136 - indent, 0), 16);
}

juce::Rectangle<float> GestureRowComponent::getMissingMarkerBounds() const
{
    return juce::Rectangle<int>(missingMarkerX, missingMarkerY, missingMarkerSize, missingMarkerSize).toFloat();
}

juce::Rectangle<float> GestureRowComponent::getCardBounds() const
{
    return {1.0f, 2.0f, static_cast<float>(std::max(getWidth() - 2, 0)),
            static_cast<float>(std::max(getHeight() - 4, 0))};
}

juce::Rectangle<float> GestureRowComponent::getStripeBounds() const
{
    const auto card = getCardBounds();
    return card.withWidth(std::min(card.getWidth(), static_cast<float>(stripeWidth)));
}

juce::Rectangle<float> GestureRowComponent::getStatusPillBounds() const
{
    const int x = nameLabel.getRight() + 6;
    return {static_cast<float>(x), 12.0f, static_cast<float>(std::max(thumbnail.getX() - 6 - x, 0)), 20.0f};
}

juce::Rectangle<float> GestureRowComponent::getBadgeBounds(const juce::String& badgeText,
                                                           const juce::Font& badgeFont) const
{
    const auto nameWidth = static_cast<int>(std::ceil(nameLabel.getFont().getStringWidthFloat(nameLabel.getText())));
    const int x = nameLabel.getX() + std::min(nameLabel.getWidth(), nameWidth) + 5;
    const int y = nameLabel.getY() + (nameLabel.getHeight() - badgeHeight) / 2;
    const auto width = static_cast<int>(std::ceil(badgeFont.getStringWidthFloat(badgeText))) + 8;
    return juce::Rectangle<int>(x, y, width, badgeHeight).toFloat();
}

void GestureRowComponent::paint(juce::Graphics& g)
{
    const auto card = getCardBounds();
    juce::Path shape;
    shape.addRoundedRectangle(card, cornerSize);
    g.setColour(selected ? selectedCardFill : cardFill);
    g.fillPath(shape);

    {
        // Clipped to the card, the stripe follows its rounded left corners.
        juce::Graphics::ScopedSaveState saved(g);
        g.reduceClipRegion(shape);
        g.setColour(colour);
        g.fillRect(getStripeBounds());
    }

    g.setColour(selected ? selectionBlue : outline);
    g.drawRoundedRectangle(1.5f, 2.5f, std::max(card.getWidth() - 1.0f, 0.0f), std::max(card.getHeight() - 1.0f, 0.0f),
                           cornerSize, selected ? 1.5f : 1.0f);

    if (useCount > 1)
    {
        const juce::String badgeText = juce::String::fromUTF8(multiplicationSign) + juce::String(useCount);
        const juce::Font badgeFont(10.0f);
        const auto badge = getBadgeBounds(badgeText, badgeFont);
        g.setColour(badgeFill);
        g.fillRoundedRectangle(badge, 7.0f);
        g.setColour(text);
        g.setFont(badgeFont);
        g.drawText(badgeText, badge, juce::Justification::centred, false);
    }

    if (missingMarkerShown)
    {
        g.setColour(EditorPalette::warning);
        g.fillEllipse(getMissingMarkerBounds());
    }

    if (statusText.isNotEmpty())
    {
        const auto pill = getStatusPillBounds();
        g.setColour(statusColour);
        g.drawRoundedRectangle(pill, 3.0f, 1.0f);
        g.setFont(juce::Font(8.0f));
        g.drawText(statusText, pill, juce::Justification::centred, false);
    }

    if (dragOver)
    {
        g.setColour(dropFill);
        g.fillPath(shape);
        g.setColour(selectionBlue);
        g.strokePath(shape, juce::PathStrokeType(2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

void GestureRowComponent::mouseDown(const juce::MouseEvent& event)
{
    // Selecting may refresh the list, which binds this card to another gesture or deletes it.
    const juce::Component::SafePointer<GestureRowComponent> self(this);
    const auto position = event.getEventRelativeTo(this).position;
    callCopyOf(onClicked);
    if (self == nullptr)
        return;
    if (getStripeBounds().contains(position))
        openColourPalette();
}

void GestureRowComponent::openColourPalette()
{
    auto palette = std::make_unique<uicore::ColorPalette>();
    palette->setSelectedColour(colour);
    auto* shown = palette.get();
    palette->onColourChosen = [card = juce::Component::SafePointer<GestureRowComponent>(this),
                               shown](juce::Colour picked) { applyPickedColour(card, shown, picked); };
    // No parent: the call-out floats on the desktop and may outlive the card. A click into it
    // takes the window's focus, which goes back as it closes.
    auto& box = juce::CallOutBox::launchAsynchronously(
        std::move(palette), localAreaToGlobal(getStripeBounds().getSmallestIntegerContainer()), nullptr);
    uicore::returnFocusWhenPopupCloses(box);
}

void GestureRowComponent::applyPickedColour(juce::Component::SafePointer<GestureRowComponent> card,
                                            uicore::ColorPalette* palette, juce::Colour picked)
{
    if (card != nullptr)
    {
        // The stripe shows the pick at once; the next refresh brings the gesture's colour back.
        card->setColour(picked);
        callCopyOf(card->onColourChosen, picked);
    }
    if (auto* box = palette->findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void GestureRowComponent::greyOutTakenKeys()
{
    for (int key = 0; key < numKeys; ++key)
        keyBox.setItemEnabled(key + 1, true);
    if (!getTakenKeys)
        return;
    const auto takenKeys = getTakenKeys;
    for (const int key : takenKeys())
        if (key >= 0 && key < numKeys)
            keyBox.setItemEnabled(key + 1, false);
}

void GestureRowComponent::chooseKey()
{
    const int id = keyBox.getSelectedId();
    if (id != 0)
        callCopyOf(onKeyChosen, id - 1);
}

void GestureRowComponent::limitNameLength()
{
    // The model keeps names of at most maxNameBytes bytes of UTF-8, with a blank for each run of
    // control characters. Counting characters here would let an accented name be typed that then
    // silently reverts; a pasted tab shows as the blank it will be.
    if (auto* editor = nameLabel.getCurrentTextEditor())
        editor->setInputFilter(new NameInputFilter(maxNameBytes), true);
}

void GestureRowComponent::commitRename()
{
    const juce::String edited = nameLabel.getText();
    callCopyOf(onRenamed, edited);
}

void GestureRowComponent::chooseSoundfile()
{
    fileChooser = std::make_unique<juce::FileChooser>("Select a soundfile", juce::File(), "*.wav;*.aiff;*.aif", true);
    fileChooser->launchAsync(
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [card = juce::Component::SafePointer<GestureRowComponent>(this)](const juce::FileChooser& chooser)
        {
            const juce::File chosen = chooser.getResult();
            if (card != nullptr)
                card->takeChosenSoundfile(chosen);
        });
}

void GestureRowComponent::takeChosenSoundfile(const juce::File& chosen)
{
    // Whatever was chosen goes on: the importer judges every file the same way, and a refusal
    // (a foreign format, an empty file, a rate it cannot take) reaches the user as the list's one
    // themed notice, never as a window of its own.
    if (chosen != juce::File())
        callCopyOf(onSoundfileChosen, chosen);
}

bool GestureRowComponent::isSupportedSoundfile(const juce::File& file)
{
    const auto extension = file.getFileExtension().toLowerCase();
    if (extension != ".wav" && extension != ".aiff" && extension != ".aif")
        return false;
    const auto reader = RegularFileInput::createReader(formatManager, file);
    return reader != nullptr && (reader->numChannels == 1 || reader->numChannels == 2);
}

bool GestureRowComponent::isInterestedInFileDrag(const juce::StringArray& files)
{
    // One sound at a time: a card takes no other file while one is being imported into it.
    return !isImporting() && files.size() == 1 && isSupportedSoundfile(juce::File(files[0]));
}

void GestureRowComponent::fileDragEnter(const juce::StringArray&, int, int)
{
    dragOver = true;
    repaint();
}

void GestureRowComponent::fileDragExit(const juce::StringArray&)
{
    dragOver = false;
    repaint();
}

void GestureRowComponent::filesDropped(const juce::StringArray& files, int, int)
{
    dragOver = false;
    repaint();
    if (files.size() != 1 || isImporting())
        return;
    const juce::File dropped(files[0]);
    if (isSupportedSoundfile(dropped))
        callCopyOf(onSoundfileChosen, dropped);
}
} // namespace qv::orvela
