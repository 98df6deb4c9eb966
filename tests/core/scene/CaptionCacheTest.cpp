/*
 * Tests which captions need redrawing after a change to the record list or the display scale. One
 * cache is carried through successive updates in each test, so the expected indices depend on what
 * the calls before left behind.
 */
#include "core/scene/CaptionCache.h"

#include <gtest/gtest.h>

using namespace qv::orvela::core;

namespace
{
TrajectoryVisual record(const char* name, const char* colour)
{
    TrajectoryVisual r;
    r.name = name;
    r.colour = colour;
    return r;
}

using Indices = std::vector<size_t>;
} // namespace

TEST(CaptionCache, ReportsOnlyCaptionsWhoseTextColourOrScaleChanged)
{
    CaptionCache cache;
    std::vector<TrajectoryVisual> records{record("Bee", "ff4fc3f7"), record("Helicopter", "ff81c784")};
    EXPECT_EQ(cache.update(records, 1.0f), (Indices{0, 1}));
    EXPECT_EQ(cache.update(records, 1.0f), Indices{});

    records[0].source = {1, 2, 3}; // moving does not redraw the caption
    records[1].name = "Chopper";
    EXPECT_EQ(cache.update(records, 1.0f), (Indices{1}));

    records[0].colour = "#FF4FC3F7"; // the same colour written another way
    EXPECT_EQ(cache.update(records, 1.0f), Indices{});
    records[0].colour = "ff4fc3f8";
    EXPECT_EQ(cache.update(records, 1.0f), (Indices{0}));

    EXPECT_EQ(cache.update(records, 2.0f), (Indices{0, 1})) << "a new display scale redraws all";
}

TEST(CaptionCache, FollowsTheRecordListIndexByIndex)
{
    CaptionCache cache;
    std::vector<TrajectoryVisual> records{record("Bee", "ff4fc3f7"), record("Helicopter", "ff81c784")};
    cache.update(records, 1.0f);
    records.erase(records.begin());
    // Helicopter moved from slot 1 to slot 0, whose entry was Bee, so its caption counts as
    // changed although the record didn't.
    EXPECT_EQ(cache.update(records, 1.0f), (Indices{0})) << "slot 0 held the removed record";

    // Same name and colour twice: each slot has its own texture.
    records = {record("Helicopter", "ff81c784"), record("Helicopter", "ff81c784")};
    // Slot 0 already holds this name and colour; slot 1 was dropped by the shorter list, so it is
    // reported as new.
    EXPECT_EQ(cache.update(records, 1.0f), (Indices{1}));
    EXPECT_EQ(cache.update({}, 1.0f), Indices{});
    EXPECT_EQ(cache.update(records, 1.0f), (Indices{0, 1})) << "entries dropped with the shorter list";

    cache.clear();
    EXPECT_EQ(cache.update(records, 1.0f), (Indices{0, 1}));
}
