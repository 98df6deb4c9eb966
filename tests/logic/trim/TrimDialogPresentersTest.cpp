/*
 * Drives the small presenters around the trim dialog, each built through the factory with fake
 * views: the button that opens it, the zoom buttons, the source name label and the playhead. A
 * fake is moved into its presenter, so a test takes a raw pointer or reference first and may use
 * it only while that presenter lives. The zoom and playhead presenters work on a draft that the
 * test owns. Zooming changes the draft's view window, and the playhead is mapped first through the
 * trim range and then through that window.
 */
#include "logic/inspector/TrimComponentVisibilityPresenter.h"
#include "logic/trim/TrimPlayheadPresenter.h"
#include "logic/trim/TrimSourceNameLabelPresenter.h"
#include "logic/trim/TrimZoomPresenter.h"

#include "core/editing/TrimDraft.h"
#include "core/model/Gesture.h"
#include "core/model/ISamplePool.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/CountingTrimDraft.h"
#include "tests/fakes/FakeButton.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeLabel.h"
#include "tests/fakes/FakePlayhead.h"
#include "tests/fakes/FakeSelectedGestureTracker.h"
#include "tests/fakes/FakeShowable.h"
#include "tests/fakes/FakeTransportPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace qv::orvela::core;
using namespace qv::orvela::testing;
using qv::orvela::test::FakeClock;

namespace
{

// Both buttons work on the same draft, so a click on one must also show in the enabled state of
// the other. The draft is only referenced and has to outlive this struct.
struct ZoomButtons
{
    explicit ZoomButtons(ITrimDraft& draft, int outDirection = 1)
    {
        auto inButton = std::make_unique<FakeButton>();
        auto outButton = std::make_unique<FakeButton>();
        // Taken before the moves below, which leave the local pointers empty.
        zoomIn = inButton.get();
        zoomOut = outButton.get();
        inPresenter = Factory().createTrimZoomPresenter(std::move(inButton), draft, 0);
        outPresenter = Factory().createTrimZoomPresenter(std::move(outButton), draft, outDirection);
    }

    FakeButton* zoomIn = nullptr;
    FakeButton* zoomOut = nullptr;
    std::unique_ptr<IPresenter> inPresenter;
    std::unique_ptr<IPresenter> outPresenter;
};

struct Playhead
{
    explicit Playhead(ITrimDraft& draft)
    {
        auto line = std::make_unique<FakePlayhead>();
        auto tickClock = std::make_unique<FakeClock>();
        playhead = line.get();
        clock = tickClock.get();
        presenter = Factory().createTrimPlayheadPresenter(std::move(line), std::move(tickClock), player, draft);
    }

    // Declared before the presenter, which reads it by reference, so that it is destroyed after
    // it.
    FakeTransportPlayer player;
    FakePlayhead* playhead = nullptr;
    FakeClock* clock = nullptr;
    std::unique_ptr<IPresenter> presenter;
};

} // namespace

TEST(TrimComponentVisibilityPresenter, TrimButtonOpensTheDialog)
{
    FakeShowable dialog;
    auto button = std::make_unique<FakeButton>();
    FakeButton& trim = *button;
    auto presenter = Factory().createTrimComponentVisibilityPresenter(std::move(button), dialog);
    EXPECT_TRUE(dialog.getCalls().empty()); // nothing pushed at construction

    // A second click pushes true again: the button opens and does not toggle.
    trim.click();
    trim.click();
    EXPECT_EQ(dialog.getCalls(), (std::vector<bool>{true, true}));
}

TEST(TrimZoomPresenter, ZoomingInHalvesTheWindowDownToTheNarrowest)
{
    TrimDraft draft;
    ZoomButtons zoom(draft);
    EXPECT_TRUE(zoom.zoomIn->isEnabled());
    EXPECT_FALSE(zoom.zoomOut->isEnabled()); // the whole file is shown

    zoom.zoomIn->click();
    // Zooming keeps the centre: a width of 1 becomes 0.5 around 0.5, hence 0.25 to 0.75.
    EXPECT_FLOAT_EQ(draft.getViewStart(), 0.25f);
    EXPECT_FLOAT_EQ(draft.getViewEnd(), 0.75f);
    EXPECT_TRUE(zoom.zoomOut->isEnabled());

    // Starts at 1 for the click above. The bound of 40 turns a button that never disables itself
    // into a failure instead of an endless loop.
    int clicks = 1;
    while (zoom.zoomIn->click())
        ASSERT_LT(++clicks, 40);
    // Twelve halvings leave about 0.000244. The thirteenth would leave 0.000122 and is held at
    // 0.0002, after which the button is disabled.
    EXPECT_EQ(clicks, 13); // 1/4096 is still wider than the narrowest window, 1/8192 is not
    EXPECT_NEAR(draft.getViewEnd() - draft.getViewStart(), 0.0002f, 1e-7f);
    EXPECT_NEAR((draft.getViewStart() + draft.getViewEnd()) / 2.0f, 0.5f, 1e-6f);
    EXPECT_FALSE(zoom.zoomIn->isEnabled());
}

TEST(TrimZoomPresenter, ZoomingOutStaysInsideTheFileAndStopsAtTheWholeFile)
{
    TrimDraft draft;
    ZoomButtons zoom(draft, 7); // any direction but 0 zooms out
    draft.setView(0.9f, 1.0f);
    EXPECT_TRUE(zoom.zoomOut->isEnabled());

    zoom.zoomOut->click();
    // The width doubles from 0.1 to 0.2. Around the centre 0.95 that would reach 1.05, so the
    // window is shifted back to end at 1 and starts at 0.8.
    EXPECT_NEAR(draft.getViewStart(), 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(draft.getViewEnd(), 1.0f);

    // The widths go 0.2, 0.4, 0.8, and the next doubling is cut to the whole file, which disables
    // the button and ends the loop.
    while (zoom.zoomOut->click())
    {
    }
    EXPECT_FLOAT_EQ(draft.getViewStart(), 0.0f);
    EXPECT_FLOAT_EQ(draft.getViewEnd(), 1.0f);
    EXPECT_TRUE(zoom.zoomIn->isEnabled());
}

TEST(TrimZoomPresenter, LetsGoOfTheDraftWhenDestroyed)
{
    qv::orvela::testing::CountingTrimDraft draft;
    auto zoom = std::make_unique<ZoomButtons>(draft);
    // One listener for each of the two presenters. The draft outlives them here, so a registration
    // left behind would point to a destroyed object.
    EXPECT_EQ(draft.listeners.size(), 2u);
    zoom.reset();
    EXPECT_TRUE(draft.listeners.empty());
}

TEST(TrimSourceNameLabelPresenter, ShowsTheImportedNameOfTheTrackedSound)
{
    auto pool = Factory().createSamplePool();
    // The label finds the entry by the stored file name "a1.wav" and shows the imported name
    // "rain.wav".
    pool->addSample({"rain.wav", 48000.0f, "a1.wav", 2});
    Gesture known("a", 60);
    known.getSoundfile().set("a1.wav");
    Gesture unknown("b", 61);
    unknown.getSoundfile().set("zz.wav");
    FakeSelectedGestureTracker tracker;
    // Set before the presenter exists, so the first text has to come from its construction and not
    // from a notification.
    tracker.set(&known);
    auto label = std::make_unique<FakeLabel>();
    FakeLabel& shown = *label;
    auto presenter = Factory().createTrimSourceNameLabelPresenter(std::move(label), tracker, *pool);
    EXPECT_EQ(shown.getText(), "rain.wav");

    tracker.track(&unknown);
    EXPECT_EQ(shown.getText(), "");
    // Goes back to the known sound first, so that the empty text after nullptr is a real change.
    tracker.track(&known);
    tracker.track(nullptr);
    EXPECT_EQ(shown.getText(), "");
    EXPECT_EQ(shown.getTexts(), (std::vector<std::string>{"rain.wav", "", "rain.wav", ""}));

    presenter.reset();
    EXPECT_EQ(tracker.getListenerCount(), 0u);
}

TEST(TrimPlayheadPresenter, FollowsThePlayingPointThroughTheSelectionIntoTheWindow)
{
    TrimDraft draft;
    draft.setTrim(0.25f, 0.75f);
    Playhead p(draft);
    EXPECT_EQ(p.playhead->getVisibleCalls(), std::vector<bool>{false});

    p.player.playing = true;
    // The player reports a fraction of the excerpt, which maps to the file as 0.25 + 0.5 * 0.5 =
    // 0.5.
    p.player.playhead = 0.5f; // half-way through the excerpt: 0.5 of the file
    p.clock->tick();
    EXPECT_TRUE(p.playhead->isVisible());
    EXPECT_FLOAT_EQ(p.playhead->getPosition(), 0.5f);

    draft.setView(0.5f, 1.0f);
    // In the file this is 0.25 + 0.9 * 0.5 = 0.7, and in the window (0.7 - 0.5) / 0.5 = 0.4.
    p.player.playhead = 0.9f; // 0.7 of the file
    p.clock->tick();
    EXPECT_TRUE(p.playhead->isVisible());
    EXPECT_NEAR(p.playhead->getPositionCalls().back(), 0.4f, 1e-6f);

    p.player.playhead = 0.2f; // 0.35 of the file: before the window
    p.clock->tick();
    EXPECT_FALSE(p.playhead->isVisible());

    p.player.playing = false;
    // This point was visible above, so only the stopped player can be what hides the line.
    p.player.playhead = 0.9f;
    p.clock->tick();
    EXPECT_FALSE(p.playhead->isVisible());
}

TEST(TrimPlayheadPresenter, WindowEdgesCountAsInside)
{
    TrimDraft draft;
    Playhead p(draft);
    p.player.playing = true;
    // With the default trim and window, 0 and 1 fall exactly on the edges, so both comparisons
    // must be inclusive.
    for (const float position : {0.0f, 1.0f})
    {
        p.player.playhead = position;
        p.clock->tick();
        EXPECT_TRUE(p.playhead->isVisible()) << position;
    }
}
