// The 2D drawing shared by the trajectory views and the card thumbnail: the frame mapping, the
// drawn path, the listener icon, the metre text, and what the thumbnail paints.
#include "editor/views/trajectory_drawing/TrajectoryDrawing.h"
#include "editor/views/trajectory_drawing/TrajectoryThumbnailComponent.h"

#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using namespace qv::orvela;
namespace Colours = qv::orvela::TrajectoryDrawingColours;
using qv::orvela::core::TrajectoryNode;
using qv::orvela::core::Vec3;

const juce::Colour background{0xFF203040};

// A node whose handles lie on its position, so the segments through it are straight.
TrajectoryNode straightDrawnNode(float x, float z)
{
    const Vec3 p{x, 0.0f, z};
    return {p, p, p, false, false};
}

// The bounds of the curve itself, not of its control points.
juce::Rectangle<float> curveBounds(const juce::Path& path)
{
    juce::PathFlatteningIterator it(path, {}, 0.01f);
    float left = 1.0e9f, top = 1.0e9f, right = -1.0e9f, bottom = -1.0e9f;
    while (it.next())
        for (const juce::Point<float> p : {juce::Point<float>(it.x1, it.y1), juce::Point<float>(it.x2, it.y2)})
        {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    return juce::Rectangle<float>::leftTopRightBottom(left, top, right, bottom);
}

juce::Colour drawnPixel(const juce::Image& image, float x, float y)
{
    return image.getPixelAt(static_cast<int>(x), static_cast<int>(y));
}

TEST(TrajectoryDrawing, MapsTheRoomIntoTheFrameWithTheFrontWallAtTheTop)
{
    const juce::Rectangle<float> frame(10.0f, 20.0f, 200.0f, 100.0f);
    const struct
    {
        Vec3 point;
        juce::Point<float> expected;
    } cases[] = {
        {{0.0f, 0.0f, 0.0f}, {110.0f, 70.0f}},   // listener in the middle
        {{-1.0f, 0.9f, -1.0f}, {10.0f, 20.0f}},  // front left corner, height ignored
        {{1.0f, -1.0f, 1.0f}, {210.0f, 120.0f}}, // back right corner
        {{0.5f, 0.0f, -0.5f}, {160.0f, 45.0f}},
        {{2.0f, 0.0f, -2.0f}, {310.0f, -30.0f}}, // outside the room lands outside the frame
    };
    for (const auto& c : cases)
    {
        const auto p = normalisedToFrame(frame, c.point);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
}

TEST(TrajectoryDrawing, PathRunsThroughTheNodesAlongTheirHandles)
{
    const juce::Rectangle<float> frame(0.0f, 0.0f, 100.0f, 100.0f);
    EXPECT_TRUE(makeTrajectoryDrawPath({}, frame).isEmpty());
    EXPECT_TRUE(makeTrajectoryDrawPath({straightDrawnNode(0.2f, 0.3f)}, frame).isEmpty());

    // Handles on the nodes: straight segments, every point of the path on the line y = 50.
    const auto straight = makeTrajectoryDrawPath(
        {straightDrawnNode(-0.8f, 0.0f), straightDrawnNode(0.0f, 0.0f), straightDrawnNode(0.8f, 0.0f)}, frame);
    const auto bounds = straight.getBounds();
    EXPECT_NEAR(bounds.getX(), 10.0f, 1.0e-3f);
    EXPECT_NEAR(bounds.getRight(), 90.0f, 1.0e-3f);
    EXPECT_NEAR(bounds.getHeight(), 0.0f, 1.0e-3f);
    EXPECT_NEAR(bounds.getY(), 50.0f, 1.0e-3f);

    // A handle outside the room bends the curve outside the frame; nothing is clamped. The
    // first node's handleIn and the last node's handleOut play no part.
    auto from = straightDrawnNode(-0.5f, 0.0f);
    from.handleOut = {-0.5f, 0.0f, -3.0f};
    from.handleIn = {5.0f, 0.0f, 5.0f};
    auto to = straightDrawnNode(0.5f, 0.0f);
    to.handleIn = {0.5f, 0.0f, -3.0f};
    to.handleOut = {-5.0f, 0.0f, 5.0f};
    const auto bent = curveBounds(makeTrajectoryDrawPath({from, to}, frame));
    EXPECT_LT(bent.getY(), frame.getY() - 50.0f); // the curve's top lies at -62.5
    EXPECT_NEAR(bent.getBottom(), 50.0f, 1.0e-3f);
    EXPECT_NEAR(bent.getX(), 25.0f, 1.0e-3f);
    EXPECT_NEAR(bent.getRight(), 75.0f, 1.0e-3f);
}

TEST(TrajectoryDrawing, MetresAlwaysShowOneDecimal)
{
    const struct
    {
        float metres;
        const char* expected;
    } cases[] = {{0.0f, "0.0 m"}, {6.0f, "6.0 m"}, {12.5f, "12.5 m"}, {3.14f, "3.1 m"}, {100.0f, "100.0 m"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatMetres(c.metres), juce::String(c.expected)) << c.metres;
}

TEST(TrajectoryDrawing, DepthLabelLeavesTheGraphicsStateAsItFoundIt)
{
    const auto image = qv::test::paintInto(60, 60, background,
                                           [](juce::Graphics& g)
                                           {
                                               g.setColour(juce::Colour(0xFF00FF00));
                                               drawFootprintDepthLabel(g, {0.0f, 0.0f, 60.0f, 60.0f}, 5.0f);
                                               g.fillRect(40, 40, 10, 10); // neither rotated nor recoloured
                                           });
    EXPECT_EQ(image.getPixelAt(45, 45), juce::Colour(0xFF00FF00));
}

// Probes inside the shapes, away from their outlines: the fill, or the untouched background.
TEST(TrajectoryDrawing, NodeNumberStandsOnADarkBackingJustWiderThanItsText)
{
    // Over the bright waveform colour the number needs a dark ground of its own. Probed in the
    // backing's 2 px margins beside the text, never on the glyphs.
    const juce::Colour bright{0xFF3FB0D8};
    const juce::Point<float> centre{40.5f, 40.5f};
    const auto backed = bright.overlaidWith(Colours::nodeNumberBacking);
    for (const int number : {7, 12, 100})
    {
        SCOPED_TRACE(number);
        const auto image =
            qv::test::paintInto(80, 60, bright, [&](juce::Graphics& g) { drawNodeNumber(g, centre, 5.0f, number); });
        const float half = juce::Font(9.0f).getStringWidthFloat(juce::String(number)) / 2.0f;
        const int middleY = 29; // the 9 px box spans y 24.5 to 33.5, 2 px above the circle's top
        for (const float x : {centre.x - half - 1.0f, centre.x + half + 1.0f})
            EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(static_cast<int>(x), middleY), backed, 8)) << x;
        for (const float x : {centre.x - half - 4.0f, centre.x + half + 4.0f})
            EXPECT_EQ(image.getPixelAt(static_cast<int>(x), middleY), bright) << "outside the backing at " << x;
        EXPECT_EQ(image.getPixelAt(static_cast<int>(centre.x), 21), bright) << "above the backing";
        EXPECT_EQ(image.getPixelAt(static_cast<int>(centre.x), 37), bright) << "below it, on the node's side";
    }
}

TEST(TrajectoryDrawing, ListenerFacingTheFrontShowsTheNoseTipAboveARoundHead)
{
    const juce::Point<float> c(30.5f, 30.5f);
    const auto facing =
        qv::test::paintInto(60, 60, background, [c](juce::Graphics& g) { drawListenerFacingFront(g, c); });
    const auto side = qv::test::paintInto(60, 60, background, [c](juce::Graphics& g) { drawListener(g, c); });

    // The round head (radius 8) and the oval one (16 wide, 22 tall) both fill the centre.
    EXPECT_TRUE(qv::test::coloursNear(drawnPixel(facing, c.x, c.y), Colours::listenerFill));
    EXPECT_TRUE(qv::test::coloursNear(drawnPixel(side, c.x, c.y), Colours::listenerFill));
    // Above the round head only the nose's tip shows; the oval head reaches that high by itself.
    EXPECT_NE(drawnPixel(facing, c.x, c.y - 10.0f), background);
    EXPECT_TRUE(qv::test::coloursNear(drawnPixel(side, c.x, c.y - 9.0f), Colours::listenerFill));
    EXPECT_EQ(drawnPixel(facing, c.x, c.y - 14.0f), background);
    EXPECT_EQ(drawnPixel(side, c.x, c.y - 14.0f), background);
    // Beside the nose there is nothing; the oval is narrower than tall.
    EXPECT_EQ(drawnPixel(facing, c.x - 4.0f, c.y - 10.5f), background);
    EXPECT_EQ(drawnPixel(side, c.x - 10.5f, c.y - 5.0f), background);
    EXPECT_TRUE(qv::test::coloursNear(drawnPixel(side, c.x, c.y + 9.0f), Colours::listenerFill));
    // The ears, 8 px left and right of the centre, stick out of both heads.
    EXPECT_NE(drawnPixel(facing, c.x + 9.5f, c.y), background);
    EXPECT_NE(drawnPixel(side, c.x - 9.5f, c.y), background);
}

TEST(TrajectoryThumbnail, DrawsNothingButBackgroundAndBorderWithoutTwoNodes)
{
    for (const auto& nodes :
         {std::vector<TrajectoryNode>{}, std::vector<TrajectoryNode>{straightDrawnNode(0.0f, 0.0f)}})
    {
        TrajectoryThumbnailComponent thumbnail;
        thumbnail.setSize(41, 41);
        thumbnail.setNodes(nodes);
        const auto image = qv::test::paintComponent(thumbnail);
        EXPECT_EQ(image.getPixelAt(20, 20), Colours::thumbnailBackground);
        EXPECT_EQ(image.getPixelAt(0, 20), Colours::thumbnailBorder);
        EXPECT_EQ(image.getPixelAt(20, 40), Colours::thumbnailBorder);
    }
}

TEST(TrajectoryThumbnail, DrawsThePathInTheLargestCentredSquare)
{
    // A line across the room from left to right at the listener's depth, and one from front to
    // back: each crosses the middle of the square, wherever the square sits.
    const std::vector<TrajectoryNode> across{straightDrawnNode(-0.5f, 0.0f), straightDrawnNode(0.5f, 0.0f)};
    const std::vector<TrajectoryNode> frontToBack{straightDrawnNode(0.0f, -0.5f), straightDrawnNode(0.0f, 0.5f)};
    const struct
    {
        int width;
        int height;
        juce::Point<int> squareCentre;
        juce::Point<int> wherePathWouldBeUncentred; // (-1, -1) for a square thumbnail
        bool acrossWouldShowThere;
    } cases[] = {
        {41, 41, {20, 20}, {-1, -1}, false},
        {81, 41, {40, 20}, {20, 20}, true},  // wider than tall: the square is in the horizontal middle
        {41, 81, {20, 40}, {20, 20}, false}, // taller than wide: in the vertical middle
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
        TrajectoryThumbnailComponent thumbnail;
        thumbnail.setSize(c.width, c.height);
        for (const auto* nodes : {&frontToBack, &across})
        {
            thumbnail.setNodes(*nodes);
            const auto image = qv::test::paintComponent(thumbnail);
            // The 1.5 px line is centred on a pixel centre, which it covers whole.
            EXPECT_EQ(image.getPixelAt(c.squareCentre.x, c.squareCentre.y), Colours::thumbnailPath);
            const auto beside = nodes == &across ? juce::Point<int>(0, 3) : juce::Point<int>(3, 0);
            EXPECT_EQ(image.getPixelAt(c.squareCentre.x + beside.x, c.squareCentre.y + beside.y),
                      Colours::thumbnailBackground);
            if (c.wherePathWouldBeUncentred.x >= 0 && (nodes == &across) == c.acrossWouldShowThere)
            {
                EXPECT_EQ(image.getPixelAt(c.wherePathWouldBeUncentred.x, c.wherePathWouldBeUncentred.y),
                          Colours::thumbnailBackground);
            }
        }
    }
}
} // namespace
