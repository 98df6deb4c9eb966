#pragma once

#include "core/editing/ISelectedGestureTracker.h"
#include "core/editing/ITrimCommitter.h"
#include "core/editing/ITrimDraft.h"
#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/ITrimNavigator.h"
#include "core/views/ITrimWaveform.h"
#include "core/views/widgets/IButton.h"
#include "core/views/widgets/INotice.h"
#include "core/views/widgets/IShowable.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** The heart of the trim dialog: loads the tracked gesture's trim into the draft, keeps the
    zoomed waveform and the navigator showing the draft, turns the user's drags into draft edits
    and commits the draft when Trim is pressed. The waveform works in fractions of the visible
    window, the draft and the navigator in fractions of the whole file. A trim that cannot be
    written leaves the gesture as it was and tells the user so, and why.
    Every opening of the dialog starts again from the gesture's stored trim: an edit left by
    Cancel or the close button is gone, so Trim never applies what the user cancelled. Message
    thread. */
class TrimWaveformPresenter : public IPresenter,
                              public ISelectedGestureTracker::Listener,
                              public ITrimWaveform::Listener,
                              public ITrimNavigator::Listener,
                              public ITrimDraft::Listener,
                              public IButton::Listener,
                              public IValue<bool>::Listener
{
public:
    /** Title of the notice shown when a trim could not be written. */
    static inline const std::string trimFailedTitle = "TRIM FAILED";
    /** Message of that notice when the write itself failed. */
    static inline const std::string trimFailedMessage =
        "The trimmed sound could not be written to the room's folder.\n"
        "The gesture keeps its sound as it was. Check that the disk has free space, then trim again.";
    /** Message of the notice shown when the room's folder can't be written to. */
    static inline const std::string roomNotWritableMessage =
        "The trimmed sound could not be written: the room's folder can't be written to.\n"
        "The gesture keeps its sound as it was. Make the folder writable, then trim again.";
    /** Message of the notice shown when the room's copy of the sound can't be read. */
    static inline const std::string soundUnreadableMessage =
        "The gesture's sound could not be read from the room's folder, so nothing was trimmed.\n"
        "Load the sound into the gesture again, then trim it.";

    /** Takes the two views, the Trim button, the committer, the notice and the dialog's
        visibility (true while shown); trimEditor, tracker and draft must outlive the presenter.
        Loads the tracked gesture at once. */
    TrimWaveformPresenter(std::unique_ptr<ITrimWaveform> waveform, std::unique_ptr<ITrimNavigator> navigator,
                          std::unique_ptr<IButton> trimButton, IShowable& trimEditor, ISelectedGestureTracker& tracker,
                          std::unique_ptr<ITrimCommitter> committer, ITrimDraft& draft, std::unique_ptr<INotice> notice,
                          std::unique_ptr<IValue<bool>> dialogVisible);
    /** Unregisters from the visibility, the draft, the tracker, the button, the navigator and
        the waveform. */
    ~TrimWaveformPresenter() override;

    TrimWaveformPresenter(const TrimWaveformPresenter&) = delete;
    TrimWaveformPresenter& operator=(const TrimWaveformPresenter&) = delete;

    void selectedGestureChanged() override;
    void selectionChanged(float start, float end) override;
    void fadesChanged(float fadeIn, float fadeOut) override;
    void visibleRangeChanged(float start, float end) override;
    void viewChanged() override;
    void buttonClicked() override;
    /** The dialog was shown (true) or hidden: a showing reloads the stored trim. */
    void valueChanged(bool shown) override;

private:
    bool isTracking() { return tracker.getSelectedGesture() != nullptr; }
    void showViews();
    void tellFailure(SoundfileProblem problem);

    std::unique_ptr<ITrimWaveform> waveform;
    std::unique_ptr<ITrimNavigator> navigator;
    std::unique_ptr<IButton> trimButton;
    IShowable& trimEditor;
    ISelectedGestureTracker& tracker;
    std::unique_ptr<ITrimCommitter> committer;
    ITrimDraft& draft;
    std::unique_ptr<INotice> notice;
    std::unique_ptr<IValue<bool>> visibility;
};

} // namespace qv::orvela::core
