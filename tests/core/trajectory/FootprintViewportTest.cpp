/*
 * Checks the mapping between a room's floor plan and the pixels of a view. The viewport holds
 * pointers to the room's width and depth and is told the view size separately, so its rectangle
 * follows both. Room coordinates run from -1 to 1 across that rectangle, with the front wall at
 * the top.
 */
#include "core/trajectory/FootprintViewport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qv::orvela::core;

namespace
{

void expectRect(const FootprintRect& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
}

} // namespace

TEST(FootprintViewport, FitsTheRoomInsideTheMarginAtOneScale)
{
    float width = 10.0f;
    float depth = 5.0f;
    FootprintViewport viewport(&width, &depth, 6.0f);
    viewport.setViewSize(100.0f, 100.0f);
    // Margins leave 88 x 88 pixels, so the scale is the smaller of 88 / 10 and 88 / 5, which is
    // 8.8. The 44 pixels of depth are centred at (100 - 44) / 2 = 28.
    expectRect(viewport.getFootprintRect(), 6.0f, 28.0f, 88.0f, 44.0f);

    // A deep room is limited by the view's height instead.
    width = 4.0f;
    depth = 8.0f;
    viewport.setViewSize(200.0f, 100.0f);
    // Of 188 / 4 and 88 / 8 the second is smaller, so the scale is 11.
    expectRect(viewport.getFootprintRect(), 78.0f, 6.0f, 44.0f, 88.0f);
}

TEST(FootprintViewport, RoomWithoutSizeIsDrawnAsACentredSquare)
{
    for (const float bad : {0.0f, -3.0f, NAN})
    {
        float width = bad;
        float depth = 5.0f;
        FootprintViewport viewport(&width, &depth, 6.0f);
        viewport.setViewSize(100.0f, 60.0f);
        // The square's side is the smaller free length, 60 - 12 = 48, centred at x = (100 - 48) /
        // 2 = 26.
        expectRect(viewport.getFootprintRect(), 26.0f, 6.0f, 48.0f, 48.0f);
    }
}

TEST(FootprintViewport, ViewNoLargerThanItsMarginsMapsEverythingToTheCentre)
{
    float width = 10.0f;
    float depth = 5.0f;
    FootprintViewport viewport(&width, &depth, 6.0f);
    // Before the first layout the view has no size.
    expectRect(viewport.getFootprintRect(), 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(viewport.fromView({3.0f, 3.0f}), (Vec3{0.0f, 0.0f, 0.0f}));

    viewport.setViewSize(10.0f, 10.0f);
    // Two margins of 6 exceed the 10 pixels, so the size becomes 0 instead of negative. Mapping
    // back must then avoid dividing by it.
    expectRect(viewport.getFootprintRect(), 5.0f, 5.0f, 0.0f, 0.0f);
    const Vec3 p = viewport.fromView({0.0f, 10.0f});
    EXPECT_EQ(p, (Vec3{0.0f, 0.0f, 0.0f}));
}

TEST(FootprintViewport, MapsBetweenPixelsAndRoomCoordinates)
{
    float width = 10.0f;
    float depth = 5.0f;
    FootprintViewport viewport(&width, &depth, 6.0f);
    viewport.setViewSize(100.0f, 100.0f);

    // Left wall, front wall at the top; the height plays no part.
    const ViewPoint frontLeft = viewport.toView({-1.0f, 0.7f, -1.0f});
    // From the centre at 50, -1 moves half the rectangle: 50 - 44 = 6 across and 50 - 22 = 28
    // down.
    EXPECT_FLOAT_EQ(frontLeft.x, 6.0f);
    EXPECT_FLOAT_EQ(frontLeft.y, 28.0f);
    const ViewPoint centre = viewport.toView({0.0f, -1.0f, 0.0f});
    EXPECT_FLOAT_EQ(centre.x, 50.0f);
    EXPECT_FLOAT_EQ(centre.y, 50.0f);

    const Vec3 p = viewport.fromView(viewport.toView({0.25f, 0.9f, -0.5f}));
    EXPECT_FLOAT_EQ(p.x, 0.25f);
    // Height is lost in the view, so it comes back as 0 and not 0.9.
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, -0.5f);
}

TEST(FootprintViewport, ClickOutsideTheFootprintLandsOnItsEdge)
{
    float width = 10.0f;
    float depth = 5.0f;
    FootprintViewport viewport(&width, &depth, 6.0f);
    viewport.setViewSize(100.0f, 100.0f);
    EXPECT_EQ(viewport.fromView({0.0f, 0.0f}), (Vec3{-1.0f, 0.0f, -1.0f}));
    EXPECT_EQ(viewport.fromView({100.0f, 100.0f}), (Vec3{1.0f, 0.0f, 1.0f}));
    // The axes are clamped separately: y = 99 lies below the edge at 72 and gives 1, while x stays
    // at 0.
    EXPECT_EQ(viewport.fromView({50.0f, 99.0f}), (Vec3{0.0f, 0.0f, 1.0f}));
}

TEST(FootprintViewport, FollowsTheRoomSizeWithoutBeingTold)
{
    float width = 10.0f;
    float depth = 5.0f;
    FootprintViewport viewport(&width, &depth, 6.0f);
    viewport.setViewSize(100.0f, 100.0f);
    // No setter is called after this; the new depth is read through the pointer and makes the
    // rectangle 88 x 88.
    depth = 10.0f;
    expectRect(viewport.getFootprintRect(), 6.0f, 6.0f, 88.0f, 88.0f);
    EXPECT_FLOAT_EQ(viewport.toView({0.0f, 0.0f, 1.0f}).y, 94.0f);
}
