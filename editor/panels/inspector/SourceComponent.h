#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "editor/shell/status/TooltipAreaComponent.h"
#include "uicore/gesture_buttons/TrimButton.h"
#include "uicore/waveform/Waveform.h"
#include "uicore/widgets/Label.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela
{
namespace core
{
class Gesture;
class IShowable;
class RoomModel;
} // namespace core
class DecodedSoundStore;

/** The inspector's SOURCE panel: the name the gesture's sound file had before it was imported,
    the Trim button that opens the trim editor (enabled while the gesture has a sound whose file
    is there, and saying why not otherwise), and a waveform of the whole untrimmed file as it lies
    in the room's samples folder. Its presenters follow the gesture's sound and the room
    identifier, and look at the file again when the user comes back to the window.
    The waveform is drawn from a per-file outline kept by the store of decoded sounds that the
    trim editor shares, so a file is decoded once however often its gesture is selected or
    trimmed; a long file is decoded in the background while the waveform shows its loading
    caption. A file that cannot be read leaves the waveform empty and is not reported.
    Message thread only. */
class SourceComponent : public juce::Component
{
public:
    /** Builds the widgets and the presenters over the process-wide store of decoded sounds. All arguments
        must outlive the panel: the gesture and room (the processor's), the room identifier value
        and the trim editor. */
    SourceComponent(core::Gesture& gesture, core::RoomModel& room, core::IValue<std::optional<std::string>>& roomId,
                    core::IShowable& trimEditor);
    /** The same panel drawing its waveform from the given store of decoded sounds. */
    SourceComponent(core::Gesture& gesture, core::RoomModel& room, core::IValue<std::optional<std::string>>& roomId,
                    core::IShowable& trimEditor, std::shared_ptr<DecodedSoundStore> sounds);
    /** Destroys the presenters (first created first) before the widgets. */
    ~SourceComponent() override;

    SourceComponent(const SourceComponent&) = delete;
    SourceComponent& operator=(const SourceComponent&) = delete;

    /** The section title ("sourceLabel"). */
    uicore::Label& getTitle() noexcept { return title; }
    /** The imported file's name ("sourceFileNameLabel"). */
    uicore::Label& getFileNameLabel() noexcept { return fileName; }
    /** The Trim button. */
    uicore::TrimButton& getTrimButton() noexcept { return trimButton; }
    /** The waveform of the untrimmed sound. */
    uicore::Waveform& getWaveform() noexcept { return waveform; }
    /** The tooltip area holding the waveform. */
    TooltipAreaComponent& getWaveformArea() noexcept { return waveformArea; }

    /** The panel frame over the whole bounds. */
    void paint(juce::Graphics& g) override;
    /** Title row with the Trim button at its right end, the file name below, the waveform in the
        rest. Any size works; no child gets a negative size. */
    void resized() override;

private:
    uicore::Label title{"sourceLabel", "SOURCE"};
    uicore::Label fileName{"sourceFileNameLabel", {}};
    uicore::TrimButton trimButton;
    uicore::Waveform waveform;
    TooltipAreaComponent waveformArea{waveform, "The untrimmed soundfile as it was imported."};
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
};
} // namespace qv::orvela
