/*
 * Connects the trim views, the shared draft and the committer. Loading a gesture fills the draft
 * and resets its window; the draft's announcement then comes back through viewChanged, which
 * redraws both views. Drags on the views go into the draft, with selections converted from window
 * to file fractions first. Pressing the button hides the dialog and commits the draft, and a
 * returned problem becomes a notice. The handlers for drags and window changes do nothing while no
 * gesture is tracked.
 */
#include "logic/trim/TrimWaveformPresenter.h"

#include "core/model/Gesture.h"
#include "core/units/ProgramConstants.h"

namespace qv::orvela::core
{

TrimWaveformPresenter::TrimWaveformPresenter(std::unique_ptr<ITrimWaveform> waveformView,
                                             std::unique_ptr<ITrimNavigator> navigatorView,
                                             std::unique_ptr<IButton> button, IShowable& dialog,
                                             ISelectedGestureTracker& gestureTracker,
                                             std::unique_ptr<ITrimCommitter> trimCommitter, ITrimDraft& trimDraft,
                                             std::unique_ptr<INotice> failureNotice,
                                             std::unique_ptr<IValue<bool>> dialogVisible)
    : waveform(std::move(waveformView)),
      navigator(std::move(navigatorView)),
      trimButton(std::move(button)),
      trimEditor(dialog),
      tracker(gestureTracker),
      committer(std::move(trimCommitter)),
      draft(trimDraft),
      notice(std::move(failureNotice)),
      visibility(std::move(dialogVisible))
{
    waveform->addListener(this);
    navigator->addListener(this);
    trimButton->addListener(this);
    tracker.addListener(this);
    draft.addListener(this);
    visibility->addListener(this);
    // This has to follow the draft registration: the first drawing of the waveform and the
    // selection arrives through viewChanged, when loading sets the draft's window.
    selectedGestureChanged();
}

TrimWaveformPresenter::~TrimWaveformPresenter()
{
    visibility->removeListener(this);
    draft.removeListener(this);
    tracker.removeListener(this);
    trimButton->removeListener(this);
    navigator->removeListener(this);
    waveform->removeListener(this);
}

void TrimWaveformPresenter::selectedGestureChanged()
{
    Gesture* gesture = tracker.getSelectedGesture();
    if (gesture == nullptr)
    {
        waveform->clear();
        navigator->clear();
        trimButton->setEnabled(false);
        return;
    }
    // The trim must be in the draft before setView below, because the redraw it triggers reads the
    // trim and the fades from the draft.
    draft.loadFrom(gesture->getTrim());
    waveform->setSelectable(true);
    waveform->setFadesEnabled(true);
    navigator->showSoundfile(tracker.getSamplePath());
    // loadFrom puts the window back on the whole file without telling anyone. Announcing it
    // brings every follower of the draft along (viewChanged redraws these views), including the
    // zoom buttons, which would otherwise stay enabled or disabled for the previous window.
    draft.setView(0.0f, 1.0f);
    trimButton->setEnabled(true);
}

void TrimWaveformPresenter::selectionChanged(float start, float end)
{
    if (!isTracking())
        return;
    draft.setTrim(draft.fromViewFraction(start), draft.fromViewFraction(end));
    // The navigator gets the range as the draft now holds it, in file fractions, not the window
    // fractions passed in.
    navigator->setSelection(draft.getTrimStart(), draft.getTrimEnd());
}

void TrimWaveformPresenter::fadesChanged(float fadeIn, float fadeOut)
{
    if (isTracking())
        draft.setFades(fadeIn, fadeOut);
}

void TrimWaveformPresenter::visibleRangeChanged(float start, float end)
{
    // The draft clamps the window and announces it; viewChanged then redraws every view.
    if (isTracking())
        draft.setView(start, end);
}

void TrimWaveformPresenter::viewChanged()
{
    if (isTracking())
        showViews();
}

void TrimWaveformPresenter::buttonClicked()
{
    // The dialog goes away first, so it closes even when there is nothing to commit or the commit
    // fails. Should hiding it call valueChanged, false is ignored there, so the edit is still in
    // the draft for the commit below.
    trimEditor.setShown(false);
    Gesture* gesture = tracker.getSelectedGesture();
    if (gesture == nullptr || !draft.hasSelection())
        return;
    // An empty result means there is nothing to report; otherwise it holds the reason, which picks
    // the notice.
    if (const auto problem = committer->commit(*gesture, tracker.getRoomId(), tracker.getSamplePath(), draft))
        tellFailure(*problem);
}

void TrimWaveformPresenter::tellFailure(SoundfileProblem problem)
{
    switch (problem)
    {
    case SoundfileProblem::RoomNotWritable:
        notice->notify(kRoomNotWritableTitle, roomNotWritableMessage, kOkText);
        return;
    case SoundfileProblem::Unreadable:
        notice->notify(kSoundfileUnreadableTitle, soundUnreadableMessage, kOkText);
        return;
    // These problems share the general notice after the switch. With no default label, a compiler
    // that checks enum switches can point out a problem added later.
    case SoundfileProblem::Unsupported:
    case SoundfileProblem::NotWritten:
    case SoundfileProblem::RoomLeft:
    case SoundfileProblem::RoomInUse:
    case SoundfileProblem::GestureChanged:
        break;
    }
    notice->notify(trimFailedTitle, trimFailedMessage, kOkText);
}

void TrimWaveformPresenter::valueChanged(bool shown)
{
    // The same loading as for another gesture: the stored trim, the whole sound in view.
    if (shown && isTracking())
        selectedGestureChanged();
}

void TrimWaveformPresenter::showViews()
{
    const float viewStart = draft.getViewStart();
    const float viewEnd = draft.getViewEnd();
    const float trimStart = draft.getTrimStart();
    const float trimEnd = draft.getTrimEnd();
    // The waveform receives the trim converted to the window and the navigator receives it
    // unconverted. Mixing up the two scales would misplace the selection as soon as the window is
    // zoomed in.
    waveform->showSoundfile(tracker.getSamplePath(), viewStart, viewEnd);
    waveform->setSelection(draft.toViewFraction(trimStart), draft.toViewFraction(trimEnd));
    waveform->setFades(draft.getFadeIn(), draft.getFadeOut());
    navigator->setVisibleRange(viewStart, viewEnd);
    navigator->setSelection(trimStart, trimEnd);
}

} // namespace qv::orvela::core
