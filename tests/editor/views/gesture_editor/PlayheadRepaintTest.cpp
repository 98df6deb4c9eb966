// The playhead setters of the four gesture editor views: their presenters push on every clock
// tick whether or not anything moved, so a push that changes nothing must paint nothing, a change
// must paint, and the two curve editors repaint only the strips their line leaves and enters.
#include "editor/views/gesture_editor/elevation/ElevationComponent.h"
#include "editor/views/gesture_editor/motion/MotionComponent.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthComponent.h"
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"
#include "logic/factory/Factory.h"
#include "tests/editor/views/gesture_editor/RepaintRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace
{
using qv::orvela::test::RepaintRecorder;

/** One view seen through its playhead setters. */
struct PlayheadView
{
    // Put into the failure trace of each check, so a failure in the shared loop tells which of the
    // four views it came from.
    const char* name;
    // Builds a new view that the caller owns, so one row's playhead state can't leak into another
    // test's run.
    std::function<std::unique_ptr<juce::Component>()> make;
    std::function<void(juce::Component&, bool)> setVisible;
    std::function<void(juce::Component&, float)> setPosition;
    bool repaintsStrips; // a vertical line: only the strips around it are repainted
};

// The reference form of dynamic_cast throws std::bad_cast on a mismatch, so a row whose setters
// name another type than its make builds fails at once instead of calling into the wrong class.
template <typename View>
View& as(juce::Component& c)
{
    return dynamic_cast<View&>(c);
}

// The setters take a plain juce::Component so that one loop can drive four view types; each row
// casts back to the type that its own make built.
std::vector<PlayheadView> playheadViews()
{
    using qv::orvela::ElevationComponent;
    using qv::orvela::MotionComponent;
    using qv::orvela::StereoWidthComponent;
    using qv::orvela::TrajectoryComponent;
    const auto sized = [](std::unique_ptr<juce::Component> c)
    {
        // The size must be set before the recorder looks on. At 300 px wide, a whole repaint
        // records an area far over the 8 px limit that the strip check allows.
        c->setBounds(0, 0, 300, 140);
        return c;
    };
    return {
        {"top view",
         [sized]
         {
             qv::orvela::core::Factory factory;
             return sized(std::make_unique<TrajectoryComponent>(factory));
         },
         [](juce::Component& c, bool b) { as<TrajectoryComponent>(c).setPlayheadVisible(b); },
         [](juce::Component& c, float p) { as<TrajectoryComponent>(c).setPlayheadPosition(p); }, false},
        {"elevation view", [sized] { return sized(std::make_unique<ElevationComponent>()); },
         [](juce::Component& c, bool b) { as<ElevationComponent>(c).setPlayheadVisible(b); },
         [](juce::Component& c, float p) { as<ElevationComponent>(c).setPlayheadPosition(p); }, false},
        {"motion view", [sized] { return sized(std::make_unique<MotionComponent>()); },
         [](juce::Component& c, bool b) { as<MotionComponent>(c).setPlayheadVisible(b); },
         [](juce::Component& c, float p) { as<MotionComponent>(c).setPlayheadPosition(p); }, true},
        {"stereo-width view", [sized] { return sized(std::make_unique<StereoWidthComponent>()); },
         [](juce::Component& c, bool b) { as<StereoWidthComponent>(c).setPlayheadVisible(b); },
         [](juce::Component& c, float p) { as<StereoWidthComponent>(c).setPlayheadPosition(p); }, true},
    };
}

// One view carries its state through the whole sequence: hidden at 0, hidden at 0.4, shown, NaN,
// 0, 0.6, hidden. Clearing the recorder between steps makes each count belong to the step before
// it, so steps can't be reordered freely.
TEST(PlayheadRepaints, APushThatChangesNothingPaintsNothingAndAChangePaints)
{
    for (const auto& v : playheadViews())
    {
        SCOPED_TRACE(v.name);
        auto view = v.make();
        // Declared after the view so that it is destroyed first; its destructor still calls the
        // component to remove the image.
        RepaintRecorder repaints(*view);

        // Idle: hidden at 0, as every tick pushes it while nothing plays.
        for (int tick = 0; tick < 5; ++tick)
        {
            // Nothing is cleared before this loop, so it also requires that a new view starts
            // hidden at position 0.
            v.setPosition(*view, 0.0f);
            v.setVisible(*view, false);
        }
        EXPECT_EQ(repaints.count(), 0) << "an idle tick paints";
        // The hidden push must still be stored: the same 0.4 is pushed again once the playhead
        // shows, and would count as a change if it had been dropped here.
        v.setPosition(*view, 0.4f);
        EXPECT_EQ(repaints.count(), 0) << "a hidden playhead moved: nothing shows";

        v.setVisible(*view, true);
        // At least one rather than exactly one, since a view may ask for several areas for a
        // single change.
        EXPECT_GE(repaints.count(), 1) << "shown";
        repaints.clear();
        v.setPosition(*view, 0.4f);
        v.setVisible(*view, true);
        EXPECT_EQ(repaints.count(), 0) << "a paused tick paints";
        // A NaN lands at the start, and so does a second NaN: no repaint for the second.
        v.setPosition(*view, std::numeric_limits<float>::quiet_NaN());
        // Clearing here leaves open whether the first NaN paints. The second one is the hard case:
        // NaN is unequal to itself, so comparing the raw values would report a change on every
        // tick.
        repaints.clear();
        v.setPosition(*view, std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(repaints.count(), 0) << "NaN again";

        // Puts the line back at the start, so that the strip it leaves next is known to lie at the
        // left edge.
        v.setPosition(*view, 0.0f);
        repaints.clear();
        v.setPosition(*view, 0.6f);
        EXPECT_GE(repaints.count(), 1) << "moved while shown";
        if (v.repaintsStrips)
        {
            EXPECT_LE(repaints.widest(), 8) << "only the line's strips";
            // Areas are kept in the order they were asked for, so the strip left behind must be
            // requested before the strip entered. Position 0.6 lies past the middle, hence a last
            // area beyond x = 150.
            EXPECT_LT(repaints.getAreas().front().getX(), 10) << "the strip it left (at the start)";
            EXPECT_GT(repaints.getAreas().back().getX(), view->getWidth() / 2) << "the strip it entered";
        }
        repaints.clear();
        v.setVisible(*view, false);
        EXPECT_GE(repaints.count(), 1) << "hidden";
    }
}

TEST(PlayheadRepaints, TheTopViewsChannelDotsPaintOnlyWhenTheyChangeWhileShown)
{
    qv::orvela::core::Factory factory;
    qv::orvela::TrajectoryComponent view(factory);
    view.setBounds(0, 0, 300, 200);
    RepaintRecorder repaints(view);
    const juce::Point<float> left{-0.2f, 0.1f}, right{0.2f, 0.1f};

    view.setStereoPlayheadPositions(left, right);
    view.setStereoPlayheadVisible(true);
    // Both the positions and the flag were just changed, yet neither may paint while the playhead
    // itself is hidden.
    EXPECT_EQ(repaints.count(), 0) << "the dots show only with the playhead";

    view.setPlayheadVisible(true);
    repaints.clear();
    // Pushes the values given while hidden; no repaint here means that they were kept then.
    view.setStereoPlayheadPositions(left, right);
    view.setStereoPlayheadVisible(true);
    EXPECT_EQ(repaints.count(), 0) << "unchanged";
    // Only the right dot differs, and one call that moves a dot must give exactly one repaint.
    view.setStereoPlayheadPositions(left, {0.3f, 0.1f});
    EXPECT_EQ(repaints.count(), 1) << "a dot moved";
    view.setStereoPlayheadVisible(false);
    // The count runs on from the moved dot, as nothing was cleared in between: one repaint for the
    // move and one for hiding.
    EXPECT_EQ(repaints.count(), 2) << "the dots went";
}
} // namespace
