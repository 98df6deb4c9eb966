#pragma once

#include "core/model/TrajectoryNode.h"
#include "core/units/ProgramConstants.h"
#include "editor/views/trajectory_drawing/TrajectoryThumbnailComponent.h"
#include "uicore/theme/ColorPalette.h"
#include "uicore/widgets/ComboBox.h"
#include "uicore/widgets/Label.h"
#include "uicore/widgets/Spinner.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace qv::orvela
{
/** One card of the gesture list: the gesture's colour stripe, key, name, sound file (or a Load
    button with a drop hint while it has none), path thumbnail, a use-count badge when several
    gestures share the sound, and the render status. The user selects the gesture with any
    click, recolours it on the stripe, re-keys, renames it once selected, and gives it a sound by
    file chooser or by dropping one file on the card.
    The card knows no gesture and no presenter: the table model fills it through the setters and
    binds the callbacks again on every refresh. A callback may therefore replace the card's
    callbacks or delete the card before it returns; the card never touches itself after calling
    one out unless it has checked that it still exists. Message thread only. */
class GestureRowComponent : public juce::Component,
                            public juce::SettableTooltipClient,
                            public juce::FileDragAndDropTarget
{
public:
    /** A file was chosen with the Load button's file chooser (any file: the importer judges it),
        or one supported sound file (a mono or stereo WAV or AIFF file) was dropped. */
    std::function<void(const juce::File&)> onSoundfileChosen;
    /** A mouse button went down anywhere on the card; called before anything else. */
    std::function<void()> onClicked;
    /** The name editor committed a changed text. */
    std::function<void(const juce::String&)> onRenamed;
    /** A colour was picked in the palette opened from the stripe. */
    std::function<void(juce::Colour)> onColourChosen;
    /** A key 0..127 was picked in the key box. */
    std::function<void(int key)> onKeyChosen;
    /** The keys of the other gestures, greyed out in the key box's popup. */
    std::function<std::vector<int>()> getTakenKeys;

    /** The most UTF-8 bytes a name may take: what the name editor lets the user type, and the
        limit under which a rename is kept. */
    static constexpr int maxNameBytes = static_cast<int>(core::kMaxGestureNameBytes);

    /** A card showing "gesture 1" on key C-1 with no sound, not selected. */
    GestureRowComponent();
    ~GestureRowComponent() override;

    /** The gesture's name, shown without notification; redraws when it changed. The card has no
        component name of its own, so this replaces the component's setName. */
    void setName(const juce::String& name) override;
    /** The key 0..127 the key box shows, without notification. */
    void setKey(int key);
    /** Disables the key box while no key is free. */
    void setKeyBoxEnabled(bool enabled);
    /** The path shown by the thumbnail; it redraws only when the path changed. */
    void setTrajectory(const std::vector<core::TrajectoryNode>& nodes);
    /** The sound file's name; empty shows the Load button and drop hint instead. */
    void setSoundfileName(const juce::String& name);
    /** The trimmed sound's length in seconds, shown after the name when above 0. */
    void setTrimmedLength(float seconds);
    /** 1 mono, 2 stereo, 0 none: marks the sound file name with [m] or [s]. */
    void setNumChannels(int channels);
    /** How many gestures share the sound; a badge shows the count above 1. */
    void setUseCount(int count);
    /** Marks the sound as missing from the room's folder: the sound file line then reads
        "Missing sound: <name>" in the warning colour behind a warning dot, and its tooltip says
        what to do. Shown only while the card names a sound and imports none. */
    void setSoundMissing(bool missing);
    /** Marks the card selected; only then does a click on the name open its editor. */
    void setSelected(bool shouldBeSelected);
    using juce::Component::setColour;
    /** The stripe's colour. */
    void setColour(juce::Colour newColour);
    /** The status pill's text and colour and whether the spinner turns. */
    void setRenderStatus(const juce::String& text, juce::Colour colour, bool spinnerVisible);
    /** The name of the file being imported into the gesture, empty when none is: while it is
        set, the sound file line reads "Importing <name>…", the spinner turns, the Load button and
        the drop hint are hidden and the card takes no dropped file. */
    void setImportingFile(const juce::String& fileName);

    /** Whether a sound file is being imported into the gesture. */
    bool isImporting() const noexcept { return importingFile.isNotEmpty(); }

    /** Whether the card shows the selected gesture. */
    bool isSelected() const noexcept { return selected; }
    /** The stripe's colour. */
    juce::Colour getColour() const noexcept { return colour; }

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** What the Load button's file chooser does with its result: hands a chosen file on through
        onSoundfileChosen; nothing when the chooser was cancelled (an empty file). Public so that
        a result can be given without a native dialog. */
    void takeChosenSoundfile(const juce::File& file);

    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray& files, int x, int y) override;
    void fileDragExit(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

private:
    bool isSupportedSoundfile(const juce::File& file);
    bool showsMissingSound() const;
    void updateSoundfileLabel();
    void updateSoundfileVisibility();
    void layOutSoundfileLine();
    void updateSpinner();

    void greyOutTakenKeys();
    void chooseKey();
    void limitNameLength();
    void commitRename();
    void chooseSoundfile();
    void openColourPalette();
    static void applyPickedColour(juce::Component::SafePointer<GestureRowComponent> card, uicore::ColorPalette* palette,
                                  juce::Colour picked);

    juce::Rectangle<float> getCardBounds() const;
    juce::Rectangle<float> getStripeBounds() const;
    juce::Rectangle<float> getStatusPillBounds() const;
    juce::Rectangle<float> getMissingMarkerBounds() const;
    juce::Rectangle<float> getBadgeBounds(const juce::String& badgeText, const juce::Font& badgeFont) const;

    juce::AudioFormatManager formatManager;
    bool dragOver = false;
    bool selected = false;
    juce::Colour colour{0x00000000};
    juce::String statusText;
    juce::Colour statusColour{0x00000000};
    bool renderSpinner = false;
    juce::String importingFile;
    uicore::Spinner spinner{"statusSpinner"};
    juce::String soundfileName;
    float trimmedSeconds = 0.0f;
    int numChannels = 0;
    int useCount = 0;
    bool soundMissing = false;
    bool missingMarkerShown = false;
    uicore::ComboBox keyBox{"keyBox"};
    uicore::Label nameLabel{"nameLabel", "gesture 1"};
    uicore::Label soundfileLabel{"soundfileLabel", ""};
    juce::TextButton loadButton{"Load"};
    uicore::Label dropHintLabel{"dropHintLabel", "or drag & drop"};
    std::unique_ptr<juce::FileChooser> fileChooser;
    TrajectoryThumbnailComponent thumbnail;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GestureRowComponent)
};
} // namespace qv::orvela
