/*
 * Drives the presenter that joins the waveform, the navigator, the trim button and the draft. The
 * tracked gesture's stored trim is loaded into the draft and shown in both views, and drags in the
 * views are written back to the draft. The trim button closes the dialog and hands the draft to
 * the committer, whose failures become notices. The draft and the navigator count in fractions of
 * the file, while the waveform's selection counts in fractions of the visible window. Edits live
 * in the draft only, so opening the dialog or tracking another gesture discards them.
 */
#include "logic/trim/TrimWaveformPresenter.h"

#include "core/editing/ITrimCommitter.h"
#include "core/editing/TrimDraft.h"
#include "core/model/Gesture.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/CountingTrimDraft.h"
#include "tests/fakes/FakeButton.h"
#include "tests/fakes/FakeNotice.h"
#include "tests/fakes/FakeOverlay.h"
#include "tests/fakes/FakeSelectedGestureTracker.h"
#include "tests/fakes/FakeShowable.h"
#include "tests/fakes/FakeTrimNavigator.h"
#include "tests/fakes/FakeTrimWaveform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace qv::orvela::core;
using namespace qv::orvela::testing;

namespace
{

const std::string kWaveformRoom = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";
const std::string kWaveformPathA = "/rooms/" + kWaveformRoom + "/samples/a.wav";
const std::string kWaveformPathB = "/rooms/" + kWaveformRoom + "/samples/b.wav";

using Range = std::pair<float, float>;

// Records every commit and answers with the result the test chose.
class FakeTrimCommitter : public ITrimCommitter
{
public:
    // The numbers are copied from the draft at the time of the commit, so later changes to the
    // draft don't alter what was recorded.
    struct Call
    {
        Gesture* gesture;
        std::string roomId;
        std::string samplePath;
        float trimStart;
        float trimEnd;
        float fadeIn;
        float fadeOut;
    };

    // Both arguments are kept as references. The test can read the calls through its own vector
    // and can choose the failure even after the committer has been moved away, but both must
    // outlive it.
    explicit FakeTrimCommitter(std::vector<Call>& calls, const std::optional<SoundfileProblem>& failure)
        : calls(calls),
          failure(failure)
    {
    }

    std::optional<SoundfileProblem> commit(Gesture& gesture, const std::string& roomId, const std::string& samplePath,
                                           const ITrimDraft& draft) override
    {
        calls.push_back({&gesture, roomId, samplePath, draft.getTrimStart(), draft.getTrimEnd(), draft.getFadeIn(),
                         draft.getFadeOut()});
        // An empty optional stands for a successful commit.
        return failure;
    }

private:
    std::vector<Call>& calls;
    const std::optional<SoundfileProblem>& failure;
};

// Writes the trim stored in the gesture, not the draft. A presenter picks it up when it next loads
// that gesture.
void setTrim(Gesture& gesture, float start, float end, float fadeIn, float fadeOut)
{
    GestureTrim& trim = gesture.getTrim();
    trim.trimStart->set(start);
    trim.trimEnd->set(end);
    trim.fadeIn->set(fadeIn);
    trim.fadeOut->set(fadeOut);
}

// Construction and build() are separate so that a test can first prepare the tracker, the draft or
// the commit failure and then see what the presenter does with them at construction. The view
// pointers are null until build() has run.
struct TrimDialog
{
    TrimDialog()
    {
        // The two gestures differ in end and fades as well as start, so a value in the draft shows
        // which of them was loaded.
        setTrim(gestureA, 0.25f, 0.75f, 0.1f, 0.2f);
        setTrim(gestureB, 0.0f, 0.5f, 0.0f, 0.0f);
    }

    void build()
    {
        auto waveformView = std::make_unique<FakeTrimWaveform>();
        auto navigatorView = std::make_unique<FakeTrimNavigator>();
        auto button = std::make_unique<FakeButton>();
        auto failureNotice = std::make_unique<FakeNotice>();
        waveform = waveformView.get();
        navigator = navigatorView.get();
        trimButton = button.get();
        notice = failureNotice.get();
        // The dialog goes in twice: as the object to close and, through its visibility value, as
        // the signal that it was opened.
        presenter = Factory().createTrimWaveformPresenter(
            std::move(waveformView), std::move(navigatorView), std::move(button), dialog, tracker,
            std::make_unique<FakeTrimCommitter>(commits, commitFailure), draft, std::move(failureNotice),
            dialog.makeVisibilityValue());
    }

    Gesture gestureA{"a", 60};
    Gesture gestureB{"b", 62};
    FakeSelectedGestureTracker tracker;
    qv::orvela::testing::CountingTrimDraft draft;
    FakeOverlay dialog;
    std::vector<FakeTrimCommitter::Call> commits;
    std::optional<SoundfileProblem> commitFailure;
    FakeTrimWaveform* waveform = nullptr;
    FakeTrimNavigator* navigator = nullptr;
    FakeButton* trimButton = nullptr;
    FakeNotice* notice = nullptr;
    // Declared last and so destroyed first, while the tracker, draft and dialog it listens to or
    // refers to still exist.
    std::unique_ptr<IPresenter> presenter;
};

// Compares with a small tolerance, because mapping between file and window fractions rounds in
// float.
void expectRange(const Range& actual, float start, float end)
{
    EXPECT_NEAR(actual.first, start, 1e-6f);
    EXPECT_NEAR(actual.second, end, 1e-6f);
}

} // namespace

TEST(TrimWaveformPresenter, LoadsTheTrackedGesturesTrimIntoDraftAndViews)
{
    TrimDialog d;
    d.draft.setView(0.4f, 0.6f); // left over from an earlier gesture
    // Set before build(), so the loading below has to happen during construction.
    d.tracker.set(&d.gestureA, kWaveformRoom, kWaveformPathA);
    d.build();

    EXPECT_FLOAT_EQ(d.draft.getTrimStart(), 0.25f);
    EXPECT_FLOAT_EQ(d.draft.getTrimEnd(), 0.75f);
    EXPECT_FLOAT_EQ(d.draft.getViewStart(), 0.0f); // the window starts on the whole file
    EXPECT_FLOAT_EQ(d.draft.getViewEnd(), 1.0f);
    EXPECT_TRUE(d.waveform->isSelectable());
    EXPECT_TRUE(d.waveform->areFadesEnabled());
    EXPECT_EQ(d.waveform->getShown().path, kWaveformPathA);
    expectRange({d.waveform->getShown().start, d.waveform->getShown().end}, 0.0f, 1.0f);
    // With the whole file in the window, window and file fractions are the same, so the stored
    // 0.25 to 0.75 appears unchanged.
    expectRange(d.waveform->getSelection(), 0.25f, 0.75f);
    expectRange(d.waveform->getFades(), 0.1f, 0.2f);
    EXPECT_EQ(d.navigator->getShownPath(), kWaveformPathA);
    expectRange(d.navigator->getVisibleRange(), 0.0f, 1.0f);
    expectRange(d.navigator->getSelection(), 0.25f, 0.75f);
    EXPECT_TRUE(d.trimButton->isEnabled());
}

TEST(TrimWaveformPresenter, FollowsTheTrackerToAnotherGestureAndToNone)
{
    TrimDialog d;
    d.tracker.set(&d.gestureA, kWaveformRoom, kWaveformPathA);
    d.build();
    // Changes the draft but not the gesture, so the values checked next must come from b's stored
    // trim and not from this drag.
    d.waveform->dragSelection(0.1f, 0.2f); // an uncommitted edit of a

    d.tracker.track(&d.gestureB, kWaveformRoom, kWaveformPathB);
    EXPECT_FLOAT_EQ(d.draft.getTrimStart(), 0.0f);
    EXPECT_FLOAT_EQ(d.draft.getTrimEnd(), 0.5f);
    EXPECT_EQ(d.waveform->getShown().path, kWaveformPathB);
    EXPECT_EQ(d.navigator->getShownPath(), kWaveformPathB);
    expectRange(d.navigator->getSelection(), 0.0f, 0.5f);

    // No gesture means that both views are cleared and the button is disabled, so there is nothing
    // left to commit.
    d.tracker.track(nullptr); // e.g. a gesture without sound was selected
    EXPECT_FALSE(d.waveform->isShowingFile());
    EXPECT_FALSE(d.navigator->isShowingFile());
    EXPECT_FALSE(d.trimButton->isEnabled());
}

TEST(TrimWaveformPresenter, WithoutATrackedGestureDragsAreIgnored)
{
    TrimDialog d;
    d.build();
    // One clear each, made at construction because nothing is tracked.
    EXPECT_EQ(d.waveform->getClearCount(), 1);
    EXPECT_EQ(d.navigator->getClearCount(), 1);
    EXPECT_FALSE(d.trimButton->isEnabled());

    d.waveform->dragSelection(0.2f, 0.4f);
    d.waveform->dragFades(0.3f, 0.3f);
    d.navigator->moveBand(0.5f, 0.6f);
    // All of these are the draft's initial values: the drags were dropped before they reached it.
    EXPECT_FLOAT_EQ(d.draft.getTrimStart(), 0.0f);
    EXPECT_FLOAT_EQ(d.draft.getTrimEnd(), 1.0f);
    EXPECT_FLOAT_EQ(d.draft.getFadeIn(), 0.0f);
    EXPECT_FLOAT_EQ(d.draft.getViewStart(), 0.0f);
    EXPECT_FLOAT_EQ(d.draft.getViewEnd(), 1.0f);
    EXPECT_TRUE(d.waveform->getShownCalls().empty());
}

TEST(TrimWaveformPresenter, NavigatorBandMovesTheWindowAndKeepsTheSelectionInTheFile)
{
    TrimDialog d;
    d.tracker.set(&d.gestureA, kWaveformRoom, kWaveformPathA);
    d.build();

    d.navigator->moveBand(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(d.draft.getViewStart(), 0.5f);
    EXPECT_FLOAT_EQ(d.draft.getViewEnd(), 1.0f);
    // The selection maps to the window as (0.25 - 0.5) / 0.5 = -0.5 and (0.75 - 0.5) / 0.5 = 0.5.
    // It is not clamped to 0, which would lose the real start.
    expectRange({d.waveform->getShown().start, d.waveform->getShown().end}, 0.5f, 1.0f);
    // The selection 0.25..0.75 of the file lies half before the window.
    expectRange(d.waveform->getSelection(), -0.5f, 0.5f);
    expectRange(d.navigator->getVisibleRange(), 0.5f, 1.0f);
    // The navigator shows the whole file, so moving the window leaves its selection alone.
    expectRange(d.navigator->getSelection(), 0.25f, 0.75f);

    d.navigator->moveBand(0.3f, 0.3f); // squeezed to nothing: the draft keeps the narrowest window
    EXPECT_NEAR(d.draft.getViewEnd() - d.draft.getViewStart(), 0.0002f, 1e-6f);
    // The navigator is given the window the draft settled on, not the empty band the user dragged.
    expectRange(d.navigator->getVisibleRange(), d.draft.getViewStart(), d.draft.getViewEnd());
}

TEST(TrimWaveformPresenter, SelectionDraggedInTheWindowIsStoredAsFileFractions)
{
    TrimDialog d;
    d.tracker.set(&d.gestureA, kWaveformRoom, kWaveformPathA);
    d.build();
    d.navigator->moveBand(0.5f, 1.0f);
    // Counted after the band was moved, since that move itself pushes a selection to the waveform.
    const std::size_t waveformSelections = d.waveform->getSelectionCalls().size();

    // Mapped back as 0.5 + 0.2 * 0.5 = 0.6 and 0.5 + 0.8 * 0.5 = 0.9, with the ends put in order
    // so that start stays below end.
    d.waveform->dragSelection(0.8f, 0.2f); // dragged right to left
    EXPECT_FLOAT_EQ(d.draft.getTrimStart(), 0.6f);
    EXPECT_FLOAT_EQ(d.draft.getTrimEnd(), 0.9f);
    expectRange(d.navigator->getSelection(), 0.6f, 0.9f);
    // The waveform already shows what the user dragged.
    EXPECT_EQ(d.waveform->getSelectionCalls().size(), waveformSelections);

    // Fades are not mapped through the window: the values arrive as dragged, although only half of
    // the file is visible.
    d.waveform->dragFades(0.3f, 0.5f);
    EXPECT_FLOAT_EQ(d.draft.getFadeIn(), 0.3f);
    EXPECT_FLOAT_EQ(d.draft.getFadeOut(), 0.5f);
}

TEST(TrimWaveformPresenter, TrimClosesTheDialogAndCommitsTheDraft)
{
    TrimDialog d;
    d.tracker.set(&d.gestureA, kWaveformRoom, kWaveformPathA);
    d.build();
    d.dialog.setShown(true);
    // Comes after the dialog is shown, because opening reloads the stored trim and would overwrite
    // the drag.
    d.waveform->dragFades(0.05f, 0.15f);

    d.trimButton->click();
    EXPECT_FALSE(d.dialog.isShown());
    ASSERT_EQ(d.commits.size(), 1u);
    const FakeTrimCommitter::Call& call = d.commits.front();
    EXPECT_EQ(call.gesture, &d.gestureA);
    EXPECT_EQ(call.roomId, kWaveformRoom);
    EXPECT_EQ(call.samplePath, kWaveformPathA);
    // The range is still the stored one and the fades are the dragged ones, so the commit takes
    // the draft as a whole.
    EXPECT_FLOAT_EQ(call.trimStart, 0.25f);
    EXPECT_FLOAT_EQ(call.trimEnd, 0.75f);
    EXPECT_FLOAT_EQ(call.fadeIn, 0.05f);
    EXPECT_FLOAT_EQ(call.fadeOut, 0.15f);
    EXPECT_TRUE(d.notice->getNotices().empty());
}

TEST(TrimWaveformPresenter, EmptySelectionClosesWithoutWriting)
{
    TrimDialog d;
    d.tracker.set(&d.gestureA, kWaveformRoom, kWaveformPathA);
    d.build();
    d.dialog.setShown(true);
    // Start equal to end selects nothing. The dialog still closes, but neither a commit nor a
    // notice follows.
    d.waveform->dragSelection(0.4f, 0.4f);

    d.trimButton->click();
    EXPECT_FALSE(d.dialog.isShown());
    EXPECT_TRUE(d.commits.empty());
    EXPECT_TRUE(d.notice->getNotices().empty());
}

// Reopened after Cancel, the dialog showed the cancelled selection, and Trim then applied it.
TEST(TrimWaveformPresenter, EveryOpeningStartsFromTheStoredTrimSoCancelLeavesNothingBehind)
{
    TrimDialog d;
    d.tracker.set(&d.gestureA, kWaveformRoom, kWaveformPathA);
    d.build();
    d.dialog.setShown(true);
    d.waveform->dragSelection(0.0f, 0.1f);
    d.waveform->dragFades(0.3f, 0.3f);
    d.navigator->moveBand(0.5f, 0.75f);
    d.dialog.close(); // Cancel, or the close button

    // Tracker and gesture are unchanged since the first opening, so the reload can only come from
    // the dialog becoming visible.
    d.dialog.setShown(true);
    EXPECT_FLOAT_EQ(d.draft.getTrimStart(), 0.25f);
    EXPECT_FLOAT_EQ(d.draft.getTrimEnd(), 0.75f);
    EXPECT_FLOAT_EQ(d.draft.getFadeIn(), 0.1f);
    EXPECT_FLOAT_EQ(d.draft.getFadeOut(), 0.2f);
    // The window is reset as well, so the band moved to 0.5 to 0.75 does not survive the cancel.
    expectRange({d.draft.getViewStart(), d.draft.getViewEnd()}, 0.0f, 1.0f);
    expectRange(d.waveform->getSelection(), 0.25f, 0.75f);
    expectRange(d.navigator->getSelection(), 0.25f, 0.75f);

    // Commits after the reopening to check what would be written, not only what is displayed.
    d.trimButton->click();
    ASSERT_EQ(d.commits.size(), 1u);
    EXPECT_FLOAT_EQ(d.commits[0].trimStart, 0.25f) << "the cancelled selection was applied";
    EXPECT_FLOAT_EQ(d.commits[0].trimEnd, 0.75f);
    EXPECT_FLOAT_EQ(d.commits[0].fadeIn, 0.1f);
}

// A trim into a read-only room, or of a sound whose file is gone, once told the user to free disk
// space: each cause is named.
TEST(TrimWaveformPresenter, TrimThatCannotBeWrittenIsReportedToTheUserWithItsCause)
{
    struct Case
    {
        SoundfileProblem problem;
        std::string title;
        // Only a fragment. It is searched for in the message, so the wording around it may change.
        std::string cause;
    };
    const std::vector<Case> cases{
        {SoundfileProblem::NotWritten, "TRIM FAILED", "Check that the disk has free space"},
        {SoundfileProblem::RoomNotWritable, "ROOM CAN'T BE WRITTEN", "the room's folder can't be written to"},
        {SoundfileProblem::Unreadable, "SOUNDFILE CAN'T BE READ", "sound could not be read"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        // A new dialog for each case, so that commits and notices are counted from zero.
        TrimDialog d;
        d.tracker.set(&d.gestureA, kWaveformRoom, kWaveformPathA);
        d.commitFailure = c.problem;
        d.build();
        d.dialog.setShown(true);

        d.trimButton->click();
        // The dialog closes even when the commit fails, and the notice alone tells the user.
        EXPECT_FALSE(d.dialog.isShown());
        EXPECT_EQ(d.commits.size(), 1u);
        // An assertion that ends the test, because front() on an empty list would be undefined.
        ASSERT_EQ(d.notice->getNotices().size(), 1u);
        const FakeNotice::Notice& shown = d.notice->getNotices().front();
        EXPECT_EQ(shown.title, c.title);
        EXPECT_NE(shown.message.find(c.cause), std::string::npos) << shown.message;
        EXPECT_EQ(shown.buttonText, "OK");
    }
}

TEST(TrimWaveformPresenter, LetsGoOfTrackerAndDraftWhenDestroyed)
{
    TrimDialog d;
    d.tracker.set(&d.gestureA, kWaveformRoom, kWaveformPathA);
    d.build();
    EXPECT_EQ(d.tracker.getListenerCount(), 1u);
    EXPECT_EQ(d.draft.listeners.size(), 1u);
    EXPECT_EQ(d.waveform->getListenerCount(), 1u);
    EXPECT_EQ(d.navigator->getListenerCount(), 1u);
    EXPECT_EQ(d.trimButton->getListenerCount(), 1u);

    // The waveform, navigator and button were moved into the presenter, so after this only the
    // tracker and the draft can be asked for their listeners.
    d.presenter.reset();
    EXPECT_EQ(d.tracker.getListenerCount(), 0u);
    EXPECT_TRUE(d.draft.listeners.empty());
}

TEST(TrimWaveformPresenter, ZoomButtonsFollowTheWholeFileWindowOfANewlyTrackedGesture)
{
    TrimDialog d;
    d.tracker.set(&d.gestureA, kWaveformRoom, kWaveformPathA);
    d.build();
    auto inButton = std::make_unique<FakeButton>();
    auto outButton = std::make_unique<FakeButton>();
    FakeButton* zoomIn = inButton.get();
    FakeButton* zoomOut = outButton.get();
    // The zoom presenters know the waveform presenter only through the shared draft, so whatever
    // they notice below has to come from the draft's notifications.
    auto inPresenter = Factory().createTrimZoomPresenter(std::move(inButton), d.draft, 0);
    auto outPresenter = Factory().createTrimZoomPresenter(std::move(outButton), d.draft, 1);
    // From the whole file, 13 clicks reach the narrowest window, so 20 is enough and still ends
    // the loop if the button never disables itself.
    for (int click = 0; click < 20 && zoomIn->click(); ++click)
    {
    }
    ASSERT_FALSE(zoomIn->isEnabled()); // zoomed in as far as it goes on a
    ASSERT_TRUE(zoomOut->isEnabled());

    // Another gesture starts on its whole file: zooming in must be possible again at once.
    d.tracker.track(&d.gestureB, kWaveformRoom, kWaveformPathB);
    EXPECT_FLOAT_EQ(d.draft.getViewStart(), 0.0f);
    EXPECT_FLOAT_EQ(d.draft.getViewEnd(), 1.0f);
    // Loading b must notify the draft's listeners of the new window. Otherwise this button would
    // keep the disabled state it got on a.
    EXPECT_TRUE(zoomIn->isEnabled());
    EXPECT_FALSE(zoomOut->isEnabled());
    expectRange({d.waveform->getShown().start, d.waveform->getShown().end}, 0.0f, 1.0f);
    expectRange(d.navigator->getVisibleRange(), 0.0f, 1.0f);
}
