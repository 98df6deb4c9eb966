// The elevation view of a curved path, lined up with the top view's footprint, with the height
// label and the playhead, painted at twice its size for a person to look over (elevation.png).
#include "editor/views/gesture_editor/elevation/ElevationPlayheadAdapter.h"
#include "tests/editor/views/gesture_editor/top_view/PathPictureScene.h"
#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(ElevationPicture, ShowsTheHeightsOfThePathLinedUpWithTheTopView)
{
    qv::test::PathPictureScene scene;
    auto& view = *scene.elevation;
    qv::orvela::ElevationPlayheadAdapter playhead(view);
    playhead.setVisible(true);
    playhead.setPosition(0.42f);

    EXPECT_FLOAT_EQ(view.getPlotArea().getWidth(), scene.topView->getFrameWidth());
    const auto top = scene.topView->getNodePixelPositions();
    const auto side = view.getNodePixelPositions();
    ASSERT_EQ(top.size(), side.size());
    for (std::size_t i = 0; i < top.size(); ++i)
        EXPECT_NEAR(top[i].x, side[i].x, 1.0e-3f) << "node " << i + 1 << " sits at the same x in both views";

    // Painted over the editor's inset panel, as the gesture editor's tab area shows it.
    juce::Image picture(juce::Image::ARGB, 2 * view.getWidth(), 2 * view.getHeight(), true);
    {
        juce::Graphics g(picture);
        g.fillAll(juce::Colour(0xFF080B10));
        g.addTransform(juce::AffineTransform::scale(2.0f));
        view.paintEntireComponent(g, true);
    }
    ASSERT_TRUE(qv::test::PathPictureScene::keep(picture, "elevation.png"));
}
} // namespace
