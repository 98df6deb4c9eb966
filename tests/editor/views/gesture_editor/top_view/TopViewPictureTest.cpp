// The top view with a curved path, its sound drawn along it, a selected node with its handles
// and the playhead, painted at twice its size for a person to look over (top-view.png).
#include "editor/shell/EditorPalette.h"
#include "editor/views/gesture_editor/top_view/PlayheadAdapter.h"
#include "tests/editor/views/gesture_editor/path_view/PathViewTestSupport.h"
#include "tests/editor/views/gesture_editor/top_view/PathPictureScene.h"
#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(TopViewPicture, ShowsThePathItsSoundTheSelectedNodeAndThePlayhead)
{
    qv::test::PathPictureScene scene;
    auto& view = *scene.topView;
    qv::test::PathMouse(view).click(view.getNodePixelPositions()[3]);
    qv::orvela::PlayheadAdapter playhead(view);
    playhead.setVisible(true);
    playhead.setPosition(0.42f);

    const auto picture = view.createComponentSnapshot(view.getLocalBounds(), true, 2.0f);
    ASSERT_TRUE(qv::test::PathPictureScene::keep(picture, "top-view.png"));

    // Away from every edge: the inset panel in a corner of the room and the selected node.
    const auto image = picture.convertedToFormat(juce::Image::ARGB);
    const auto footprintCorner = view.getFootprintBounds().getTopLeft().translated(12.0f, 12.0f);
    EXPECT_TRUE(qv::test::coloursNear(
        image.getPixelAt(2 * static_cast<int>(footprintCorner.x), 2 * static_cast<int>(footprintCorner.y)),
        qv::orvela::EditorPalette::inset));
    const auto selected = view.getNodePixelPositions()[3] * 2.0f;
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(static_cast<int>(selected.x), static_cast<int>(selected.y)),
                                      juce::Colour(0xFF7EC8FF), 4));
}
} // namespace
