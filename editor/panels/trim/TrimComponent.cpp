/*
 * Builds the trim overlay, lays it out and wires its widgets to presenters made by core::Factory.
 * The constructor sets up the child widgets first, then creates the tracker, draft and preview and
 * the presenters that share them, handing over the widgets wrapped in adapters. Cancel and the
 * header's close button go through onClose to the owner, which is expected to hide the overlay.
 * Hiding it gives up a decode still under way. paint and resized take their geometry from the same
 * TrimEditorLayout, so the frame and the children agree.
 */
#include "editor/panels/trim/TrimComponent.h"

#include "core/editing/ITrimCommitter.h"
#include "core/model/RoomModel.h"
#include "core/ports/ISamplePlayer.h"
#include "core/rooms/writing/IRoomSaver.h"
#include "editor/panels/AudioTrimmerAdapter.h"
#include "editor/panels/trim/StoredSoundDecoderAdapter.h"
#include "editor/panels/trim/TrimEditorLayout.h"
#include "editor/panels/trim/TrimNavigatorAdapter.h"
#include "editor/panels/trim/TrimPlayheadAdapter.h"
#include "editor/panels/trim/WaveformViewAdapter.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/EditorTheme.h"
#include "editor/shell/adapters/ButtonAdapter.h"
#include "editor/shell/adapters/ButtonClickClockAdapter.h"
#include "editor/shell/adapters/ComponentVisibilityAdapter.h"
#include "editor/shell/adapters/LabelAdapter.h"
#include "editor/shell/overlays/NoticeAdapter.h"
#include "editor/shell/status/TooltipSourceAdapter.h"
#include "logic/clocks/ActivityClock.h"
#include "logic/factory/Factory.h"
#include "logic/synchronizers/BorrowedClock.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/ClockAdapter.h"

#include <initializer_list>

namespace qv::orvela
{
namespace
{
const char* const waveformTooltip = "Drag to pick the part to keep; drag its edges, fades or middle.";
const char* const navigatorTooltip = "The whole sound. Drag the lit band to scroll, its edges to zoom.";
// Passed to createTrimZoomPresenter to tell its two uses apart: the plus button gets 0, the minus
// button 1.
constexpr int zoomIn = 0;
constexpr int zoomOut = 1;
} // namespace

TrimComponent::TrimComponent(core::RoomModel& room, core::ISamplePlayer& previewPlayer,
                             core::IClipRetirement& clipRetirement, ConfirmationComponent& notices,
                             std::shared_ptr<DecodedSoundStore> sounds)
    : header(std::make_unique<TooltipSourceAdapter>(*this), "TRIM SETTINGS", "Close without changing the sound."),
      waveformArea(waveform, waveformTooltip),
      navigatorArea(navigator, navigatorTooltip),
      soundCache(sounds != nullptr ? std::move(sounds) : DecodedSoundStore::shared())
{
    setUpChildren();
    createPresenters(room, previewPlayer, clipRetirement, notices);
}

TrimComponent::~TrimComponent()
{
    // Done in the body, while the overlay is still whole: the adapters were given references to
    // it, to its widgets and to the sound cache, and must be gone before any of these is torn
    // down.
    presenters.clear();
}

void TrimComponent::setUpChildren()
{
    header.onClose = [this] { close(); };
    addAndMakeVisible(header);

    waveform.setName("trimWaveform");
    navigator.setName("trimNavigator");
    applyWaveformTheme(waveform);
    applyScrollBarTheme(navigator);
    // The tooltip areas are added in place of the waveform and the navigator they were built
    // around, and resized likewise gives bounds to the areas only.
    addAndMakeVisible(waveformArea);
    addAndMakeVisible(navigatorArea);

    zoomOutButton.setName("trimZoomOut");
    zoomOutButton.setTooltip("Show more of the sound.");
    zoomInButton.setName("trimZoomIn");
    zoomInButton.setTooltip("Show less of the sound, in more detail.");
    addAndMakeVisible(zoomOutButton);
    addAndMakeVisible(zoomInButton);

    trimButton.setName("trimCommit");
    trimButton.setButtonText("Trim");
    trimButton.setTooltip("Replace the gesture's sound with the selected part.");
    addAndMakeVisible(trimButton);
    cancelButton.setName("trimCancel");
    cancelButton.setButtonText("Cancel");
    cancelButton.setTooltip("Close without changing the sound.");
    cancelButton.onClick = [this] { close(); };
    addAndMakeVisible(cancelButton);

    transport.getNameLabel().setTooltip("The sound being trimmed.");
    transport.getPlayButton().setTooltip("Hear the selected part with its fades.");
    transport.getTimeLabel().setTooltip("Playback position over the length of the selected part.");
    addAndMakeVisible(transport);

    // In a plug-in the computer keyboard belongs to the host: no button here takes the focus.
    for (juce::Component* button :
         std::initializer_list<juce::Component*>{&zoomOutButton, &zoomInButton, &trimButton, &cancelButton})
    {
        // Both calls are needed: in JUCE a component that does not want the focus can still pass a
        // click's focus on to its parent, unless grabbing on click is turned off as well.
        button->setWantsKeyboardFocus(false);
        button->setMouseClickGrabsKeyboardFocus(false);
    }
}

void TrimComponent::createPresenters(core::RoomModel& room, core::ISamplePlayer& previewPlayer,
                                     core::IClipRetirement& clipRetirement, ConfirmationComponent& notices)
{
    core::Factory factory;
    // The order of creation matters: the preview takes references to the tracker and the draft,
    // and presenters further down take references to all three. They are members, not locals,
    // because those references are used after this method returns.
    tracker = factory.createSelectedGestureTracker(room.getGestureCollection(), room.getRoomId(),
                                                   std::make_unique<AppDataDirectoryAdapter>());
    trimDraft = factory.createTrimDraft();
    // The preview cuts from the sound the views show: copied out of the store, not decoded again.
    preview = factory.createTrimPreview(std::make_unique<StoredSoundDecoderAdapter>(soundCache.getStore()),
                                        previewPlayer, clipRetirement, *tracker, *trimDraft);
    // Unlike the preview, the committer gets a decoder that does not go through the store. It is
    // moved into the waveform presenter below, which then owns it.
    auto committer = factory.createTrimCommitter(
        std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioTrimmerAdapter>(factory),
        std::make_unique<AudioDecoderAdapter>(),
        factory.createRoomSaver(std::make_unique<AppDataDirectoryAdapter>(), room));

    // Both views get the same soundCache, so one held sound serves the waveform and the navigator.
    presenters.push_back(factory.createTrimWaveformPresenter(
        std::make_unique<WaveformViewAdapter>(waveform, soundCache, this),
        std::make_unique<TrimNavigatorAdapter>(navigator, soundCache, this),
        std::make_unique<ButtonAdapter>(trimButton), *this, *tracker, std::move(committer), *trimDraft,
        std::make_unique<NoticeAdapter>(notices), std::make_unique<ComponentVisibilityAdapter>(*this)));
    presenters.push_back(
        factory.createTrimZoomPresenter(std::make_unique<ButtonAdapter>(zoomInButton), *trimDraft, zoomIn));
    presenters.push_back(
        factory.createTrimZoomPresenter(std::make_unique<ButtonAdapter>(zoomOutButton), *trimDraft, zoomOut));
    presenters.push_back(factory.createTrimSourceNameLabelPresenter(
        std::make_unique<LabelAdapter>(transport.getNameLabel()), *tracker, room.getSamplePool()));
    // The preview's button, time and playhead share one clock, which runs only while the preview
    // plays, and from a click on play or stop until the engine has taken it: a trim editor that
    // is hidden or silent wakes nobody.
    previewClock = std::make_unique<core::ActivityClock>(
        std::make_unique<ClockAdapter>(), [&previewPlayer] { return previewPlayer.isPlaying(); },
        std::make_unique<ButtonClickClockAdapter>(
            std::initializer_list<juce::Button*>{&transport.getPlayButton(), &transport.getStopButton()}));
    // previewClock must exist by now. Three presenters from here on each own a BorrowedClock over
    // it, so replacing or resetting it while they live would leave them with a dead reference.
    presenters.push_back(factory.createTrimPreviewPresenter(std::make_unique<ButtonAdapter>(transport.getPlayButton()),
                                                            std::make_unique<core::BorrowedClock>(*previewClock),
                                                            std::make_unique<ComponentVisibilityAdapter>(*this),
                                                            previewPlayer, *preview, *tracker));
    presenters.push_back(
        factory.createStopButtonPresenter(std::make_unique<ButtonAdapter>(transport.getStopButton()), previewPlayer));
    presenters.push_back(factory.createTransportTimePresenter(std::make_unique<LabelAdapter>(transport.getTimeLabel()),
                                                              std::make_unique<core::BorrowedClock>(*previewClock),
                                                              previewPlayer, preview->getSelectionDuration()));
    presenters.push_back(factory.createTrimPlayheadPresenter(std::make_unique<TrimPlayheadAdapter>(waveform),
                                                             std::make_unique<core::BorrowedClock>(*previewClock),
                                                             previewPlayer, *trimDraft));
}

void TrimComponent::close()
{
    // onClose is looked up at the click, so the owner may set it after construction; while it is
    // empty the overlay stays open.
    if (onClose)
        onClose();
}

void TrimComponent::setShown(bool shown)
{
    setVisible(shown);
}

void TrimComponent::setVisible(bool shouldBeVisible)
{
    // The base call must come before cancelLoading. Cancelling makes an OverviewFeed ask for its
    // read again at once: with the overlay already hidden that read is held back until the next
    // showing, but with it still visible the feed would start the same decode again.
    juce::Component::setVisible(shouldBeVisible);
    if (shouldBeVisible)
        toFront(false);
    else
        soundCache.cancelLoading(); // the views ask again when the editor is next shown
}

void TrimComponent::paint(juce::Graphics& g)
{
    // The dimming covers the whole overlay, so it has to be drawn before the panel.
    g.fillAll(EditorPalette::overlayDim);
    drawPanel(g, TrimEditorLayout::forSize(getWidth(), getHeight()).panel);
}

void TrimComponent::resized()
{
    const auto layout = TrimEditorLayout::forSize(getWidth(), getHeight());
    header.setBounds(layout.header);
    zoomOutButton.setBounds(layout.zoomOutButton);
    zoomInButton.setBounds(layout.zoomInButton);
    navigatorArea.setBounds(layout.navigatorArea);
    waveformArea.setBounds(layout.waveformArea);
    transport.setBounds(layout.transport);
    trimButton.setBounds(layout.trimButton);
    cancelButton.setBounds(layout.cancelButton);
}
} // namespace qv::orvela
