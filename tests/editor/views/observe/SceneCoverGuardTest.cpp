/*
 * Checks that a guard watching several overlays counts as covered while at least one of them is
 * visible, and that it passes changes of that state to a callback. The tests toggle plain
 * components and compare isCovered() with the list of reported values. They also cover an overlay
 * visible beforehand and one destroyed before the guard.
 */
#include "editor/views/observe/SceneCoverGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using qv::orvela::SceneCoverGuard;

struct Overlays
{
    juce::Component a, b, c;
};

TEST(SceneCoverGuard, IsCoveredExactlyWhileAnyWatchedOverlayIsVisible)
{
    struct Case
    {
        bool a, b, c;
        bool covered;
    };
    const Case cases[] = {
        {false, false, false, false}, {true, false, false, true}, {false, true, false, true},
        {false, false, true, true},   {true, true, true, true},   {false, true, true, true},
    };
    Overlays overlays;
    std::vector<bool> reports;
    SceneCoverGuard guard({&overlays.a, &overlays.b, &overlays.c}, [&](bool covered) { reports.push_back(covered); });
    // This first report also makes reports.back() valid in the loop below.
    ASSERT_EQ(reports, std::vector<bool>{false}) << "told once when built";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.a << c.b << c.c);
        // The flags change one at a time, so going from only b to only c passes through a moment
        // with none visible; just the state after all three is checked.
        overlays.a.setVisible(c.a);
        overlays.b.setVisible(c.b);
        overlays.c.setVisible(c.c);
        EXPECT_EQ(guard.isCovered(), c.covered);
        EXPECT_EQ(reports.back(), c.covered);
    }
}

TEST(SceneCoverGuard, ReportsOnlyChangesAndStartsFromWhatIsAlreadyShown)
{
    Overlays overlays;
    overlays.b.setVisible(true);
    std::vector<bool> reports;
    SceneCoverGuard guard({&overlays.a, &overlays.b}, [&](bool covered) { reports.push_back(covered); });
    EXPECT_TRUE(guard.isCovered());

    overlays.a.setVisible(true);  // still covered: no report
    overlays.b.setVisible(false); // still covered by a
    overlays.a.setVisible(false); // uncovered
    overlays.c.setVisible(true);  // not watched
    // The first true is the report on construction, as b was already visible; hiding a, the last
    // watched overlay showing, adds the false.
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

TEST(SceneCoverGuard, AnOverlayDestroyedFirstNoLongerCoversAndIsNotTouchedAgain)
{
    auto overlay = std::make_unique<juce::Component>();
    juce::Component other;
    overlay->setVisible(true);
    // The empty callback means the guard must also work with nobody to tell.
    SceneCoverGuard guard({overlay.get(), &other}, {});
    ASSERT_TRUE(guard.isCovered());
    overlay.reset();
    EXPECT_FALSE(guard.isCovered());
    other.setVisible(true);
    EXPECT_TRUE(guard.isCovered());
}
} // namespace
