/*
 * Shows a gesture's sound file by name and as a waveform, with a button that leads to the trim
 * editor. The constructor readies the widgets and then creates four presenters, each given
 * adapters over those widgets together with the values it works from. After that the presenters do
 * the work, and the panel itself only paints its frame and lays out its children. Decoded sounds
 * come from a store that can be passed in, so several users can share one.
 */
#include "editor/panels/inspector/SourceComponent.h"

#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "editor/panels/inspector/SourceWaveformAdapter.h"
#include "editor/panels/inspector/WaveformSummaryDecoderAdapter.h"
#include "editor/shell/EditorTheme.h"
#include "editor/shell/adapters/ButtonAdapter.h"
#include "editor/shell/adapters/DisabledReasonAdapter.h"
#include "editor/shell/adapters/EnableableAdapter.h"
#include "editor/shell/adapters/LabelAdapter.h"
#include "editor/shell/adapters/UserReturnClockAdapter.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
constexpr int margin = 4;
constexpr int titleRowHeight = 24;
constexpr int titleRightMargin = 5;
constexpr int trimButtonSide = 24;
constexpr int fileNameHeight = 18;
constexpr int waveformGap = 4;
constexpr int waveformInset = 9;
} // namespace

// Delegates to the constructor below with the shared store, so both ways of building the panel run
// the same set-up.
SourceComponent::SourceComponent(core::Gesture& gesture, core::RoomModel& room,
                                 core::IValue<std::optional<std::string>>& roomId, core::IShowable& trimEditor)
    : SourceComponent(gesture, room, roomId, trimEditor, DecodedSoundStore::shared())
{
}

SourceComponent::SourceComponent(core::Gesture& gesture, core::RoomModel& room,
                                 core::IValue<std::optional<std::string>>& roomId, core::IShowable& trimEditor,
                                 std::shared_ptr<DecodedSoundStore> sounds)
{
    title.setJustificationType(juce::Justification::centredLeft);
    title.setTooltip("The soundfile this gesture plays.");
    styleSectionTitle(title);
    addAndMakeVisible(title);

    fileName.setJustificationType(juce::Justification::centredLeft);
    fileName.setTooltip("Name of the imported soundfile.");
    addAndMakeVisible(fileName);

    trimButton.setTooltip("Trim the source: pick the part of the sound to keep and its fades.");
    // A focused framework button takes Return and Space, which in a plug-in belong to the host.
    trimButton.setWantsKeyboardFocus(false);
    trimButton.setMouseClickGrabsKeyboardFocus(false);
    addAndMakeVisible(trimButton);

    applyWaveformTheme(waveform);
    // Only the area is added, since it holds the waveform and shows the tooltip for it.
    addAndMakeVisible(waveformArea);

    core::Factory factory;
    presenters.push_back(
        factory.createTrimComponentVisibilityPresenter(std::make_unique<ButtonAdapter>(trimButton), trimEditor));
    // A sound whose file went missing can't be trimmed; the panel looks again when the user comes
    // back to the window.
    presenters.push_back(factory.createTrimButtonEnablePresenter(
        std::make_unique<EnableableAdapter>(trimButton), std::make_unique<DisabledReasonAdapter>(trimButton),
        gesture.getSoundfile(), roomId, std::make_unique<AppDataDirectoryAdapter>(),
        std::make_unique<UserReturnClockAdapter>(*this)));
    presenters.push_back(factory.createSourceFileNameLabelPresenter(std::make_unique<LabelAdapter>(fileName), room,
                                                                    gesture.getSoundfile()));
    // The outline decoder in place of a full one: the presenter decodes again on every mount.
    auto outlines = std::make_unique<WaveformSummaryDecoderAdapter>(std::move(sounds), waveform);
    // The view borrows the decoder, because on each setChannels() it asks the decoder about a
    // decode under way. The plain pointer has to be taken here, before outlines is moved from:
    // inside the call below, the order of the arguments is not fixed and get() could already
    // return null. The view must not be given channels once the decoder is gone.
    auto view = std::make_unique<SourceWaveformAdapter>(waveform, outlines.get());
    presenters.push_back(factory.createSourceWaveformPresenter(std::move(view),
                                                               std::make_unique<AppDataDirectoryAdapter>(),
                                                               std::move(outlines), roomId, gesture.getSoundfile()));
}

SourceComponent::~SourceComponent()
{
    // Runs while the widgets and the panel are still whole, which matters because the adapters are
    // built over them and one clock over the panel itself. Resetting in a loop fixes the order,
    // which a vector does not promise.
    for (auto& presenter : presenters)
        presenter.reset();
}

void SourceComponent::paint(juce::Graphics& g)
{
    drawPanel(g, getLocalBounds());
}

void SourceComponent::resized()
{
    const int w = getWidth();
    const int iw = std::max(w - 2 * margin, 0);
    const int ih = std::max(getHeight() - 2 * margin, 0);
    const int t = std::min(ih, titleRowHeight);

    // The inset of 5 and the margin of 4 add up to waveformInset, so the button's right edge lines
    // up with the waveform's. At a width of 200 the button spans 167 to 191, the waveform 9 to
    // 191, and the title gets the 163 pixels left of the button.
    const int m = std::min(iw, titleRightMargin);
    const int b = std::min(iw - m, trimButtonSide);
    trimButton.setBounds(margin + iw - m - b, margin, b, t);
    title.setBounds(margin, margin, iw - m - b, t);

    const int f = std::min(ih - t, fileNameHeight);
    fileName.setBounds(margin, margin + t, iw, f);

    // Each row takes what the ones above it left. With a height of 108, ih is 100 and the waveform
    // gets 100 - 24 - 18 - 4 = 54, starting at 50; with ih at 30 the name shrinks to 6, and the
    // gap and waveform to 0.
    const int g = std::min(ih - t - f, waveformGap);
    waveformArea.setBounds(waveformInset, margin + t + f + g, std::max(w - 2 * waveformInset, 0),
                           std::max(ih - t - f - g, 0));
}
} // namespace qv::orvela
