#pragma once

#include "core/editing/ISelectedGestureTracker.h"
#include "core/editing/ITrimDraft.h"
#include "core/editing/ITrimPreview.h"
#include "core/factory/IPresenter.h"
#include "core/views/widgets/IShowable.h"
#include "editor/panels/transport/TransportComponent.h"
#include "editor/panels/trim/SoundfileCache.h"
#include "editor/shell/overlays/OverlayHeaderComponent.h"
#include "editor/shell/status/TooltipAreaComponent.h"
#include "uicore/buttons/MinusButton.h"
#include "uicore/buttons/PlusButton.h"
#include "uicore/waveform/Waveform.h"
#include "uicore/waveform/WaveformScrollBar.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace qv::orvela
{
namespace core
{
class ActivityClock;
class IClipRetirement;
class ISamplePlayer;
class RoomModel;
} // namespace core

class ConfirmationComponent;

/** The trim editor: an overlay in which the part of the selected gesture's sound that the gesture
    plays is picked on a zoomable waveform, given a fade-in and a fade-out, heard through the trim
    preview player and committed as the gesture's new dry file, which the gesture then renders.
    The editor window builds one, hidden, and hides it through onClose; the inspector's Trim
    button shows it. Nothing reaches the gesture before Trim is pressed: Cancel, the close button
    and reopening keep the uncommitted edit of the same gesture in the trim state.
    The sound is decoded once per file, only once the editor is shown, and a long one in the
    background: the overlay opens at once with the views in their loading state and fills them
    when the sound arrives; hiding the overlay gives up a decode not yet done.
    Message thread only. */
class TrimComponent : public juce::Component, public core::IShowable
{
public:
    /** Builds the overlay and its presenters over the room, the engine's trim preview player and
        the clip retirement, which all outlive it. A trim that cannot be written is reported on
        notices, an overlay of the editor window that stays up after this one hides. Sounds are
        decoded through sounds, or the process's shared store when null. */
    TrimComponent(core::RoomModel& room, core::ISamplePlayer& previewPlayer, core::IClipRetirement& clipRetirement,
                  ConfirmationComponent& notices, std::shared_ptr<DecodedSoundStore> sounds = nullptr);
    /** Destroys the presenters, and with them every adapter, before the widgets. */
    ~TrimComponent() override;

    TrimComponent(const TrimComponent&) = delete;
    TrimComponent& operator=(const TrimComponent&) = delete;

    /** Called by the header's close button and by Cancel; the owner hides the overlay. */
    std::function<void()> onClose;

    /** Shows or hides the whole overlay. */
    void setShown(bool shown) override;
    /** Shown, the overlay comes to the front of its siblings (without taking the keyboard focus). */
    void setVisible(bool shouldBeVisible) override;

    /** Dims everything with 0xCC0D1016 and draws the panel frame. */
    void paint(juce::Graphics& g) override;
    /** Places the children as TrimEditorLayout says. */
    void resized() override;

    /** The decoded sound that the waveform and the navigator show. */
    SoundfileCache& getSoundCache() noexcept { return soundCache; }

    /** The zoomed view of the sound ("trimWaveform"). */
    uicore::Waveform& getWaveform() noexcept { return waveform; }
    /** The whole sound with the band of the shown part ("trimNavigator"). */
    uicore::WaveformScrollBar& getNavigator() noexcept { return navigator; }
    /** Shows more of the sound ("trimZoomOut"). */
    juce::Button& getZoomOutButton() noexcept { return zoomOutButton; }
    /** Shows less of the sound ("trimZoomIn"). */
    juce::Button& getZoomInButton() noexcept { return zoomInButton; }
    /** Commits the selection ("trimCommit"). */
    juce::TextButton& getTrimButton() noexcept { return trimButton; }
    /** Closes without committing ("trimCancel"). */
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }
    /** The preview's name, play/pause, stop and time. */
    TransportComponent& getTransport() noexcept { return transport; }
    /** The title strip with the status line and the close button. */
    OverlayHeaderComponent& getHeader() noexcept { return header; }
    /** The clock of the preview's button, time and playhead: awake only while the preview plays
        or a click on play or stop has just asked it to. */
    const core::ActivityClock& getPreviewClock() const noexcept { return *previewClock; }

private:
    void setUpChildren();
    void createPresenters(core::RoomModel& room, core::ISamplePlayer& previewPlayer,
                          core::IClipRetirement& clipRetirement, ConfirmationComponent& notices);
    void close();

    OverlayHeaderComponent header;
    uicore::Waveform waveform;
    uicore::WaveformScrollBar navigator;
    uicore::MinusButton zoomOutButton;
    uicore::PlusButton zoomInButton;
    TooltipAreaComponent waveformArea;
    TooltipAreaComponent navigatorArea;
    juce::TextButton trimButton;
    juce::TextButton cancelButton;
    SoundfileCache soundCache;
    std::unique_ptr<core::ISelectedGestureTracker> tracker;
    std::unique_ptr<core::ITrimDraft> trimDraft;
    std::unique_ptr<core::ITrimPreview> preview;
    TransportComponent transport;
    // The preview presenters' shared clock; it outlives the presenters, which borrow it.
    std::unique_ptr<core::ActivityClock> previewClock;
    // Last, so that the presenters and the adapters they own go before everything they point to.
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
};
} // namespace qv::orvela
