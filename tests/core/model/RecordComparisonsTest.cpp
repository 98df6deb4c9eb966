/*
 * Checks the comparisons that tell whether two sets of render options, or two trajectory visuals,
 * differ. Each table entry changes one field of a valid record, and the comparison must notice it
 * whichever record comes first. The left and right fields of a visual are the exception: they
 * count only for stereo. A record holding NaN in a compared field differs even from itself.
 */
#include "core/model/RecordComparisons.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace qv::orvela::core;

namespace
{

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// Leaves the left and right fields at their defaults, since a mono visual does not use them.
TrajectoryVisual makeMono()
{
    TrajectoryVisual v;
    v.path = {{0.0f, 0.0f, -1.0f}, {1.0f, 0.5f, -1.0f}};
    v.source = {0.5f, 0.25f, -1.0f};
    v.level = 0.7f;
    v.name = "Fly-by";
    v.colour = "ff4fc3f7";
    return v;
}

// The same visual with stereo on, so the two bases share every field that counts for both.
TrajectoryVisual makeStereo()
{
    auto v = makeMono();
    v.stereo = true;
    v.leftSource = {0.4f, 0.25f, -1.0f};
    v.rightSource = {0.6f, 0.25f, -1.0f};
    v.leftLevel = 0.7f;
    v.rightLevel = 0.5f;
    return v;
}

// One edit to a visual, with the label that a failing check prints.
struct Change
{
    const char* label;
    std::function<void(TrajectoryVisual&)> apply;
};

} // namespace

TEST(RecordComparisons, RenderOptionsDifferOnAnyField)
{
    const RenderOptions defaults;
    EXPECT_FALSE(renderOptionsDiffer(defaults, RenderOptions{}));

    // Each entry moves one field off its default: three switches go off, two go on, and doppler
    // drops from 100 to 99.5.
    const std::vector<std::function<void(RenderOptions&)>> changes = {
        [](RenderOptions& o) { o.direct = false; },      [](RenderOptions& o) { o.firstOrder = false; },
        [](RenderOptions& o) { o.secondOrder = false; }, [](RenderOptions& o) { o.thirdOrder = true; },
        [](RenderOptions& o) { o.fourthOrder = true; },  [](RenderOptions& o) { o.doppler = 99.5f; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        RenderOptions changed;
        changes[i](changed);
        // Asked in both orders, because a comparison that looks at one side only could pass the
        // first and fail the second.
        EXPECT_TRUE(renderOptionsDiffer(defaults, changed)) << "change " << i;
        EXPECT_TRUE(renderOptionsDiffer(changed, defaults)) << "change " << i;
    }

    RenderOptions withNan;
    withNan.doppler = notANumber;
    EXPECT_TRUE(renderOptionsDiffer(withNan, withNan));
}

TEST(RecordComparisons, TrajectoryVisualsDifferOnEveryShownField)
{
    // The steps are small on purpose: 0.7 to 0.71 for the level, one letter's case in the name,
    // one digit in the colour. A tolerance or a comparison ignoring case would miss them.
    const std::vector<Change> changes = {
        {"path point", [](TrajectoryVisual& v) { v.path[1].y = 0.6f; }},
        {"path length", [](TrajectoryVisual& v) { v.path.push_back({}); }},
        {"source", [](TrajectoryVisual& v) { v.source.z = -0.9f; }},
        {"level", [](TrajectoryVisual& v) { v.level = 0.71f; }},
        {"name", [](TrajectoryVisual& v) { v.name = "Fly-By"; }},
        {"colour", [](TrajectoryVisual& v) { v.colour = "ff4fc3f8"; }},
        {"NaN level", [](TrajectoryVisual& v) { v.level = notANumber; }},
        {"stereo flag", [](TrajectoryVisual& v) { v.stereo = !v.stereo; }},
    };
    // The flag entry inverts the flag rather than setting it, so it is a real change from either
    // base.
    for (const auto& base : {makeMono(), makeStereo()})
    {
        EXPECT_TRUE(equalTrajectoryVisual(base, base));
        for (const auto& change : changes)
        {
            auto changed = base;
            change.apply(changed);
            EXPECT_FALSE(equalTrajectoryVisual(base, changed)) << change.label << " stereo " << base.stereo;
            EXPECT_FALSE(equalTrajectoryVisual(changed, base)) << change.label << " stereo " << base.stereo;
        }
    }

    // Both arguments are the same object, so returning early on equal addresses would give the
    // wrong answer.
    auto nanRecord = makeMono();
    nanRecord.source.x = notANumber;
    EXPECT_FALSE(equalTrajectoryVisual(nanRecord, nanRecord));
}

TEST(RecordComparisons, StereoFieldsCountOnlyWhenBothAreStereo)
{
    // None of these values equals the one in makeStereo, for example 0.41 against 0.4 for the left
    // source.
    const std::vector<Change> stereoChanges = {
        {"left source", [](TrajectoryVisual& v) { v.leftSource.x = 0.41f; }},
        {"right source", [](TrajectoryVisual& v) { v.rightSource.y = 0.3f; }},
        {"left level", [](TrajectoryVisual& v) { v.leftLevel = 0.1f; }},
        {"right level", [](TrajectoryVisual& v) { v.rightLevel = 0.1f; }},
    };
    for (const auto& change : stereoChanges)
    {
        auto stereo = makeStereo();
        change.apply(stereo);
        EXPECT_FALSE(equalTrajectoryVisual(makeStereo(), stereo)) << change.label;

        // The same edit on a mono visual alters data that is not shown, so the records must still
        // count as equal.
        auto mono = makeMono();
        change.apply(mono);
        EXPECT_TRUE(equalTrajectoryVisual(makeMono(), mono)) << change.label;
    }
}
