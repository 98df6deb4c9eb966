/*
 * Plays mouse gestures on a waveform view and checks its selection, fades, hover state, reports
 * and pixels. The fixture gives each of its tests a fresh view, 300 px wide, whose callbacks
 * append every reported pair to `selections` or `fades`. Positions are fractions: a selection is a
 * share of the view's width and a fade a share of the selection, so 0.2..0.6 covers x = 60 to 180
 * and a fade of 0.25 is 30 px of those 120. A typical test sets a selection, empties the record,
 * plays a gesture and then compares the getters and the record with values worked out from the
 * pixels.
 */
#include "uicore/waveform/Waveform.h"

#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"
#include "uicore/theme/Theme.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace
{
using qv::test::sameColour;

using qv::uicore::Waveform;
using Hover = Waveform::Hover;
using Range = std::pair<float, float>;

// A 300 x 60 view with selection and fades on, recording what it reports.
class WaveformFixture : public ::testing::Test
{
protected:
    // The callbacks are attached last, so nothing reported while the view is being set up lands in
    // the records.
    void SetUp() override
    {
        view.setBounds(0, 0, 300, 60);
        view.setChannels({std::vector<float>(3000, 0.0f)});
        view.setSelectionEnabled(true);
        view.setFadesEnabled(true);
        view.onSelectionChanged = [this](float a, float b) { selections.emplace_back(a, b); };
        view.onFadesChanged = [this](float a, float b) { fades.emplace_back(a, b); };
    }

    // Emptying the record afterwards leaves only what the next gesture reports, whether or not
    // setSelection() reports as well. The record of fades is not emptied.
    void select(float a, float b)
    {
        view.setSelection(a, b);
        selections.clear();
    }

    Waveform view;
    // Must stay below `view`, which it is built from: members are initialised in the order of
    // their declaration.
    qv::test::MouseDriver mouse{view};
    std::vector<Range> selections;
    std::vector<Range> fades;
};

TEST_F(WaveformFixture, PressGrabsEdgeInsideOrArmsNewSelection)
{
    struct Case
    {
        float x;
        Hover grabbed;
    };
    // The edges are at x = 60 and 180 and can be grabbed from a few pixels away: 64 is 4 px inside
    // the start, 55 is 5 px outside it, 176 is 4 px inside the end. 200 is 20 px past the end, too
    // far to grab anything.
    for (const auto& c : {Case{64.0f, Hover::startEdge}, Case{55.0f, Hover::startEdge}, Case{176.0f, Hover::endEdge},
                          Case{120.0f, Hover::inside}, Case{200.0f, Hover::none}})
    {
        select(0.2f, 0.6f);
        // Leaving resets the hover, so the grab of the case before cannot pass for this one.
        mouse.exit();
        mouse.press(c.x, 30.0f);
        EXPECT_EQ(view.getHover(), c.grabbed) << "press at " << c.x;
        EXPECT_TRUE(selections.empty()) << "a press alone reports nothing";
        mouse.release(c.x, 30.0f);
    }
}

TEST_F(WaveformFixture, MovingTheSelectionStopsAtTheEnd)
{
    select(0.2f, 0.6f);
    // The mouse travels 179 px, about 0.6 of the width, which would carry the selection to about
    // 0.8..1.2. It keeps its length of 0.4 and stops at 0.6..1.0.
    mouse.dragAlong(30.0f, {120.0f, 200.0f, 299.0f});
    EXPECT_NEAR(view.getSelectionStart(), 0.6f, 1e-5f);
    EXPECT_NEAR(view.getSelectionEnd(), 1.0f, 1e-5f);
    // Has to be an ASSERT: back() on an empty vector is undefined.
    ASSERT_FALSE(selections.empty());
    EXPECT_NEAR(selections.back().first, 0.6f, 1e-5f);
    EXPECT_NEAR(selections.back().second, 1.0f, 1e-5f);
}

// Dragging the start edge past the end swaps the roles: the old end is the anchor.
TEST_F(WaveformFixture, StartEdgeDraggedPastTheEndBecomesTheEnd)
{
    select(0.2f, 0.6f);
    mouse.press(60.0f, 30.0f);
    mouse.drag(250.0f, 30.0f);
    // Checked before the release, while the drag is still on: the grabbed edge changes its role as
    // soon as it crosses the anchor at x = 180.
    EXPECT_EQ(view.getHover(), Hover::endEdge);
    EXPECT_NEAR(view.getSelectionStart(), 0.6f, 1e-5f);
    EXPECT_NEAR(view.getSelectionEnd(), 250.0f / 300.0f, 1e-5f);
    mouse.release(250.0f, 30.0f);
    EXPECT_NEAR(selections.back().first, 0.6f, 1e-5f);
    EXPECT_NEAR(selections.back().second, 250.0f / 300.0f, 1e-5f);
}

TEST_F(WaveformFixture, WholeClipSelectionCannotBeMovedSoAPressStartsANewOne)
{
    select(0.0f, 1.0f);
    // x = 150 is inside the selection, yet the press anchors a new one there: 150 / 300 = 0.5, and
    // the drag ends it at 200 / 300.
    mouse.dragAlong(30.0f, {150.0f, 200.0f});
    EXPECT_NEAR(view.getSelectionStart(), 0.5f, 1e-5f);
    EXPECT_NEAR(view.getSelectionEnd(), 200.0f / 300.0f, 1e-5f);
}

TEST_F(WaveformFixture, ClickClearsSelectionUnlessToldToKeepIt)
{
    select(0.2f, 0.6f);
    view.setKeepsSelectionOnClick(true);
    // x = 250 is well outside the selection, which ends at 180, so the click grabs no edge.
    mouse.click(250.0f, 30.0f);
    EXPECT_TRUE(view.hasSelection());
    EXPECT_TRUE(selections.empty());

    view.setKeepsSelectionOnClick(false);
    mouse.click(250.0f, 30.0f);
    EXPECT_FALSE(view.hasSelection());
    ASSERT_EQ(selections.size(), 1u);
    // Clearing is reported as the pair 0, 0, and just once for the whole click.
    EXPECT_EQ(selections[0], Range(0.0f, 0.0f));
}

TEST_F(WaveformFixture, DragOfZeroLengthLeavesNoSelection)
{
    select(0.2f, 0.6f);
    // Press and release share x = 240, so the new range is empty. The old selection is gone all
    // the same, and the last report says so.
    mouse.dragAlong(30.0f, {240.0f, 240.0f});
    EXPECT_FALSE(view.hasSelection());
    EXPECT_EQ(selections.back(), Range(0.0f, 0.0f));
}

TEST_F(WaveformFixture, NewSelectionResetsAndReportsTheFades)
{
    select(0.2f, 0.6f);
    view.setFades(0.25f, 0.25f);
    mouse.dragAlong(30.0f, {210.0f, 270.0f});
    EXPECT_EQ(view.getFadeIn(), 0.0f);
    EXPECT_EQ(view.getFadeOut(), 0.0f);
    // A single entry shows two things: setFades() does not report, and the drag reports the reset
    // once rather than at each move.
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0], Range(0.0f, 0.0f));
    EXPECT_NEAR(view.getSelectionStart(), 0.7f, 1e-5f);
    EXPECT_NEAR(view.getSelectionEnd(), 0.9f, 1e-5f);
}

// Selection 0.2..0.6 of 300 px with fades of 0.25: handles at x = 90 and x = 150.
TEST_F(WaveformFixture, FadeHandlesAreGrabbedOnlyInTheTopBand)
{
    select(0.2f, 0.6f);
    view.setFades(0.25f, 0.25f);
    EXPECT_EQ(view.fadeHandleAt(91.0f, 5.0f), Waveform::FadeDrag::fadeIn);
    // 9 px to the left of the handle at 150 still grabs it. At y = 12 the mouse is already below
    // the band, and x = 115 is 25 px from the nearer handle.
    EXPECT_EQ(view.fadeHandleAt(141.0f, 9.0f), Waveform::FadeDrag::fadeOut);
    EXPECT_EQ(view.fadeHandleAt(91.0f, 12.0f), Waveform::FadeDrag::none);
    EXPECT_EQ(view.fadeHandleAt(115.0f, 5.0f), Waveform::FadeDrag::none);

    mouse.dragAlong(5.0f, {91.0f, 100.0f});
    // The handle goes to the mouse itself, without keeping the 1 px by which the press missed it:
    // (100 - 60) / 120.
    EXPECT_NEAR(view.getFadeIn(), 40.0f / 120.0f, 1e-5f);
    EXPECT_EQ(view.getFadeOut(), 0.25f);
    ASSERT_EQ(fades.size(), 2u) << "one report while dragging, one on release";
    EXPECT_EQ(fades[0], fades[1]);
    EXPECT_TRUE(selections.empty()) << "a fade drag leaves the selection alone";
}

TEST_F(WaveformFixture, FadeInCannotOvertakeFadeOut)
{
    select(0.2f, 0.6f);
    view.setFades(0.25f, 0.25f);
    mouse.dragAlong(5.0f, {90.0f, 299.0f});
    // x = 299 would give a fade of almost 2; it stops at 1 - 0.25, where it meets the fade-out.
    EXPECT_NEAR(view.getFadeIn(), 0.75f, 1e-5f);
    EXPECT_EQ(view.getFadeOut(), 0.25f);
}

// Both fades at 0.5 put both handles at x = 120: the direction of the drag decides.
TEST_F(WaveformFixture, CoincidingFadeHandlesFollowTheDragDirection)
{
    select(0.2f, 0.6f);
    view.setFades(0.5f, 0.5f);
    EXPECT_EQ(view.fadeHandleAt(120.0f, 5.0f), Waveform::FadeDrag::both);
    // Dragging left can only shorten the fade-in, to (110 - 60) / 120. Dragging right shortens the
    // fade-out, to (180 - 130) / 120.
    mouse.dragAlong(5.0f, {120.0f, 110.0f});
    EXPECT_NEAR(view.getFadeIn(), 50.0f / 120.0f, 1e-5f);
    EXPECT_EQ(view.getFadeOut(), 0.5f);

    view.setFades(0.5f, 0.5f);
    mouse.dragAlong(5.0f, {120.0f, 130.0f});
    EXPECT_EQ(view.getFadeIn(), 0.5f);
    EXPECT_NEAR(view.getFadeOut(), 50.0f / 120.0f, 1e-5f);
}

TEST_F(WaveformFixture, SettersGuardTheirPreconditions)
{
    view.setFades(0.8f, 0.5f);
    EXPECT_EQ(view.getFadeIn(), 0.8f);
    // The fade-in wins and the fade-out gets what is left, 1 - 0.8. That difference is not exactly
    // 0.2f in float, hence the tolerance.
    EXPECT_NEAR(view.getFadeOut(), 0.2f, 1e-6f);

    view.setFadesEnabled(false);
    EXPECT_EQ(view.getFadeIn(), 0.0f);
    view.setFades(0.3f, 0.3f);
    EXPECT_EQ(view.getFadeIn(), 0.0f) << "no fades while they are off";

    // Bounds given in the wrong order are swapped.
    select(0.6f, 0.2f);
    EXPECT_EQ(view.getSelectionStart(), 0.2f);
    view.setSelectionEnabled(false);
    EXPECT_FALSE(view.hasSelection());
    // select() has just emptied the record, so this entry comes from switching the selection off.
    EXPECT_EQ(selections.back(), Range(0.0f, 0.0f));
    view.setSelection(0.1f, 0.3f);
    EXPECT_FALSE(view.hasSelection()) << "no selection while selecting is off";
}

TEST_F(WaveformFixture, HoverFollowsTheMouseAndSurvivesLeavingDuringADrag)
{
    select(0.2f, 0.6f);
    mouse.move(178.0f, 30.0f);
    EXPECT_EQ(view.getHover(), Hover::endEdge);
    mouse.exit();
    EXPECT_EQ(view.getHover(), Hover::none);
    mouse.press(120.0f, 30.0f);
    mouse.exit();
    EXPECT_EQ(view.getHover(), Hover::inside);
    mouse.release(120.0f, 30.0f);
}

// Pixel probes on a silent clip, so only the selection, fades and edges show.
TEST_F(WaveformFixture, PaintsSelectionShadeEdgesAndFadeHandles)
{
    select(0.2f, 0.6f);
    view.setFades(0.25f, 0.25f);
    const auto background = view.findColour(Waveform::backgroundColourId);
    const auto highlight = qv::uicore::Theme::highlight;
    const auto image = qv::test::paintComponent(view);

    EXPECT_PRED2(sameColour, image.getPixelAt(30, 40), background);
    // x = 120 lies between the end of the fade-in at 90 and the start of the fade-out at 150, so
    // the shade has its full strength here.
    EXPECT_PRED2(sameColour, image.getPixelAt(120, 40), background.overlaidWith(highlight.withAlpha(0.3f)));
    EXPECT_PRED2(sameColour, image.getPixelAt(90, 2), highlight) << "fade-in handle";
    EXPECT_PRED2(sameColour, image.getPixelAt(150, 2), highlight) << "fade-out handle";

    view.setFadesEnabled(false);
    mouse.move(61.0f, 30.0f);
    const auto hovered = qv::test::paintComponent(view);
    EXPECT_PRED2(sameColour, hovered.getPixelAt(60, 40), highlight.brighter(0.4f)) << "hot start edge";
}

TEST(Waveform, EmptyViewShowsOnlyBackgroundOutlineAndText)
{
    Waveform view;
    view.setBounds(0, 0, 200, 50);
    view.setSelectionEnabled(true);
    view.setSelection(0.2f, 0.8f);
    const auto image = qv::test::paintComponent(view);
    EXPECT_PRED2(sameColour, image.getPixelAt(0, 25), view.findColour(Waveform::outlineColourId));
    // x = 50 would be inside the selection, which spans 40 to 160 in this 200 px view.
    EXPECT_PRED2(sameColour, image.getPixelAt(50, 5), view.findColour(Waveform::backgroundColourId))
        << "no selection drawn without audio";
}
} // namespace
