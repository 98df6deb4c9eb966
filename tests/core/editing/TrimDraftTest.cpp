/*
 * Exercises a draft that holds a trim range, two fades and a view window, the ends and the window
 * being fractions of a sound from 0 to 1. Setters order and clamp what they are given, so the
 * tests feed them reversed, empty and out-of-range values. Listeners hear of the view and of the
 * trim through separate callbacks, which the tests count apart. Loading a gesture's trim replaces
 * the range and fades and shows the whole sound again.
 */
#include "core/editing/TrimDraft.h"
#include "core/values/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace qv::orvela::core;

namespace
{

// Counts the two callbacks apart, so a test can see that one kind of change does not trigger the
// other.
class ViewCounter : public ITrimDraft::Listener
{
public:
    void viewChanged() override { ++changes; }
    void trimChanged() override { ++trimChanges; }
    int changes = 0;
    int trimChanges = 0;
};

struct ViewCase
{
    const char* what;
    // Runs on a fresh draft, whose window is the whole sound from 0 to 1.
    std::function<void(TrimDraft&)> act;
    float start;
    float end;
};

} // namespace

TEST(TrimDraft, KeepsTheViewWindowInsideTheSoundAndAtLeastItsNarrowestWidth)
{
    // The narrowest window is 0.0002 wide. A point at 0.5 widens evenly to 0.4999..0.5001, while
    // at either end of the sound the window is pushed inwards and keeps that width.
    const std::vector<ViewCase> cases{
        {"reversed", [](TrimDraft& d) { d.setView(0.7f, 0.2f); }, 0.2f, 0.7f},
        {"a point", [](TrimDraft& d) { d.setView(0.5f, 0.5f); }, 0.4999f, 0.5001f},
        {"at the start", [](TrimDraft& d) { d.setView(0.0f, 0.0f); }, 0.0f, 0.0002f},
        {"at the end", [](TrimDraft& d) { d.setView(1.0f, 1.0f); }, 0.9998f, 1.0f},
        {"clamped", [](TrimDraft& d) { d.setView(-2.0f, 3.0f); }, 0.0f, 1.0f},
        {"zoom in", [](TrimDraft& d) { d.zoomIn(); }, 0.25f, 0.75f},
        {"zoom out pushed back",
         [](TrimDraft& d)
         {
             // The width doubles from 0.1 to 0.2. Around the centre 0.95 that would be 0.85..1.05,
             // so the window moves back to 0.8..1.0 instead of being cut.
             d.setView(0.9f, 1.0f);
             d.zoomOut();
         },
         0.8f, 1.0f},
        {"zoom out of everything", [](TrimDraft& d) { d.zoomOut(); }, 0.0f, 1.0f},
        {"scroll past the end",
         [](TrimDraft& d)
         {
             // Scrolling keeps the width: a window 0.25 wide stops at 0.75..1.0.
             d.setView(0.0f, 0.25f);
             d.scrollView(0.95f);
         },
         0.75f, 1.0f},
        {"scroll before the start",
         [](TrimDraft& d)
         {
             d.setView(0.5f, 0.75f);
             d.scrollView(-1.0f);
         },
         0.0f, 0.25f},
    };
    for (const auto& c : cases)
    {
        TrimDraft draft;
        c.act(draft);
        EXPECT_NEAR(draft.getViewStart(), c.start, 1.0e-6f) << c.what;
        EXPECT_NEAR(draft.getViewEnd(), c.end, 1.0e-6f) << c.what;
    }
}

TEST(TrimDraft, ZoomingStopsAtTheNarrowestAndWidestWindows)
{
    TrimDraft draft;
    EXPECT_TRUE(draft.canZoomIn());
    EXPECT_FALSE(draft.canZoomOut());
    // Each zoom halves the width. After 12 it is about 0.00024, the 13th would pass below 0.0002
    // and is held there, and the remaining ones change nothing.
    for (int i = 0; i < 20; ++i)
        draft.zoomIn();
    EXPECT_NEAR(draft.getViewEnd() - draft.getViewStart(), 0.0002f, 1.0e-7f);
    EXPECT_FALSE(draft.canZoomIn());
    EXPECT_TRUE(draft.canZoomOut());
}

TEST(TrimDraft, AnnouncesViewChangesOnlyToItsListeners)
{
    TrimDraft draft;
    ViewCounter counter;
    draft.addListener(&counter);
    // Adding the same listener twice must not double its counts, and a null listener must not
    // break the calls that follow.
    draft.addListener(&counter);
    draft.addListener(nullptr);
    draft.setTrim(0.2f, 0.4f);
    draft.setFades(0.1f, 0.1f);
    EXPECT_EQ(counter.changes, 0);
    EXPECT_EQ(counter.trimChanges, 1) << "the range is announced apart from the view";
    draft.setTrim(0.4f, 0.2f); // the same range
    EXPECT_EQ(counter.trimChanges, 1);
    draft.setView(0.1f, 0.2f);
    draft.zoomIn();
    draft.zoomOut();
    draft.scrollView(0.3f);
    EXPECT_EQ(counter.changes, 4);
    EXPECT_EQ(counter.trimChanges, 1);
    draft.removeListener(&counter);
    draft.zoomIn();
    draft.setTrim(0.0f, 1.0f);
    EXPECT_EQ(counter.changes, 4);
    EXPECT_EQ(counter.trimChanges, 1);
}

TEST(TrimDraft, OrdersAndClampsTheRangeAndConvertsViewFractions)
{
    TrimDraft draft;
    // Both ends are clamped and then stand in ascending order: 1.5 and -0.2 give 0..1.
    draft.setTrim(1.5f, -0.2f);
    EXPECT_EQ(draft.getTrimRange(), std::make_pair(0.0f, 1.0f));
    EXPECT_TRUE(draft.hasSelection());
    draft.setTrim(0.4f, 0.4f);
    EXPECT_FALSE(draft.hasSelection());

    draft.setView(0.2f, 0.6f);
    // (0.3 - 0.2) / (0.6 - 0.2) = 0.25; the next line takes the same step back.
    EXPECT_FLOAT_EQ(draft.toViewFraction(0.3f), 0.25f);
    EXPECT_FLOAT_EQ(draft.fromViewFraction(0.25f), 0.3f);
}

TEST(TrimDraft, StoresZeroAsPositiveZeroSoDryFileNamesStayStable)
{
    TrimDraft draft;
    draft.setTrim(-0.0f, 0.5f);
    draft.setFades(-0.0f, -0.0f);
    // -0.0 == 0.0 is true, so only the sign bit can show which zero was stored.
    EXPECT_FALSE(std::signbit(draft.getTrimStart()));
    EXPECT_FALSE(std::signbit(draft.getFadeIn()));
    EXPECT_FALSE(std::signbit(draft.getFadeOut()));
    draft.setTrim(-0.5f, -0.0f); // clamped to an empty range at zero
    EXPECT_FALSE(std::signbit(draft.getTrimStart()));
    EXPECT_FALSE(std::signbit(draft.getTrimEnd()));
}

TEST(TrimDraft, LoadsAGesturesTrimAndShowsTheWholeSound)
{
    TrimDraft draft;
    // Moves the window off its default, so that the reset by loadFrom can be seen.
    draft.setView(0.4f, 0.5f);
    GestureTrim trim;
    trim.trimStart = std::make_unique<Value<float>>(0.6f);
    trim.trimEnd = std::make_unique<Value<float>>(0.1f);
    trim.fadeIn = std::make_unique<Value<float>>(0.3f);
    trim.fadeOut = std::make_unique<Value<float>>(0.2f);
    ViewCounter counter;
    draft.addListener(&counter);
    draft.loadFrom(trim);
    EXPECT_EQ(counter.trimChanges, 1);
    EXPECT_EQ(counter.changes, 0) << "the window's reset is the caller's to announce";
    // counter is declared after draft and is destroyed first, so it is taken off before the draft
    // could be left with a dead pointer.
    draft.removeListener(&counter);
    EXPECT_EQ(draft.getTrimRange(), std::make_pair(0.1f, 0.6f));
    // The stored ends 0.6 and 0.1 were swapped into order, but the fades keep their own sides.
    EXPECT_EQ(draft.getFadeIn(), 0.3f);
    EXPECT_EQ(draft.getFadeOut(), 0.2f);
    EXPECT_EQ(draft.getViewStart(), 0.0f);
    EXPECT_EQ(draft.getViewEnd(), 1.0f);
}
