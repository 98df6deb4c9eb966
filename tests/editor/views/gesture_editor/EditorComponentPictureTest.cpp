#include "editor/views/gesture_editor/EditorComponent.h"

#include "editor/shell/EditorPalette.h"
#include "editor/shell/OrvelaLookAndFeel.h"
#include "tests/editor/views/gesture_editor/CurveEditorTestSupport.h"
#include "tests/editor/views/gesture_editor/GestureEditorTestSupport.h"
#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

// The gesture editor at the size of its column in the edit view, with a stereo sound, a drawn
// path, a shaped motion curve and a width curve, painted at twice its size with each tab on
// show and once more for a mono sound: the pictures a person looks over. Set
// ORVELA_SCREENSHOT_DIR to keep them as gesture-editor-*.png in that folder.
namespace
{
using qv::orvela::EditorComponent;
using qv::orvela::core::SubEditorTab;

/** Ten seconds of stereo tone bursts that die away. */
std::shared_ptr<const qv::orvela::core::AudioClip> toneBurstClip()
{
    constexpr int frames = 480000;
    std::vector<std::vector<float>> channels(2, std::vector<float>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = i / 48000.0;
        const double level = 0.9 * std::exp(-3.0 * std::fmod(t, 1.25));
        channels[0][static_cast<std::size_t>(i)] = static_cast<float>(level * std::sin(2.0 * M_PI * 220.0 * t));
        channels[1][static_cast<std::size_t>(i)] = static_cast<float>(0.7 * level * std::sin(2.0 * M_PI * 330.0 * t));
    }
    return std::make_shared<const qv::orvela::core::AudioClip>(std::move(channels), 48000.0);
}

/** The window background behind the column, as the edit view paints it. */
class Backdrop : public juce::Component
{
public:
    void paint(juce::Graphics& g) override { g.fillAll(qv::orvela::EditorPalette::windowBackground); }
};

class GestureEditorPicture : public qv::orvela::test::GestureEditorTest
{
protected:
    void drawSomething()
    {
        gesture().setDryClip(toneBurstClip());
        auto& top = editor->getTopView();
        qv::orvela::test::CurveMouse mouse(top);
        for (const auto& [x, y] :
             {std::pair{95.0f, 80.0f}, {270.0f, 110.0f}, {285.0f, 250.0f}, {150.0f, 300.0f}, {80.0f, 200.0f}})
            mouse.click(x, y);
        // Raise and lower a few nodes in the elevation view.
        auto& elevation = editor->getElevationView();
        qv::orvela::test::CurveMouse lift(elevation);
        for (const auto& [index, rise] : {std::pair{1, 40.0f}, {3, 25.0f}, {4, -30.0f}})
        {
            const auto at = elevation.getNodePixelPositions().at(static_cast<std::size_t>(index));
            lift.dragFromTo(at, at.translated(0.0f, -rise));
        }
        gesture().getMotion().set({{0.0f, 0.0f}, {0.3f, 0.5f}, {0.6f, 0.55f}, {1.0f, 1.0f}});
        gesture().getStereoWidth().set({{0.0f, 0.0f}, {0.4f, 60.0f}, {0.8f, -30.0f}, {1.0f, 0.0f}});
    }

    juce::Image shoot(const std::string& name)
    {
        pump(40);
        auto picture = backdrop.createComponentSnapshot(backdrop.getLocalBounds(), true, 2.0f);
        if (const char* folder = std::getenv("ORVELA_SCREENSHOT_DIR"))
        {
            const auto file = juce::File(folder).getChildFile("gesture-editor-" + name + ".png");
            file.getParentDirectory().createDirectory();
            file.deleteFile();
            juce::FileOutputStream out(file);
            EXPECT_TRUE(out.openedOk());
            EXPECT_TRUE(juce::PNGImageFormat().writeImageToStream(picture, out));
        }
        return picture.convertedToFormat(juce::Image::ARGB);
    }

    EditorComponent& mount()
    {
        auto& e = build();
        backdrop.setSize(e.getWidth(), e.getHeight());
        backdrop.setLookAndFeel(&lookAndFeel);
        backdrop.addAndMakeVisible(e);
        return e;
    }

    ~GestureEditorPicture() override
    {
        backdrop.removeAllChildren();
        backdrop.setLookAndFeel(nullptr);
    }

    qv::orvela::OrvelaLookAndFeel lookAndFeel;
    Backdrop backdrop;
};

TEST_F(GestureEditorPicture, ShowsEachTabOfAStereoGestureAndTheMotionTabOfAMonoOne)
{
    giveSample("stereo.wav", 2);
    auto& e = mount();
    drawSomething();
    ASSERT_EQ(gesture().getTrajectory().get().size(), 6u); // the default node and five more

    const auto insetAt2x = [&](const juce::Image& image)
    {
        const auto tabArea = e.getTabArea();
        return image.getPixelAt(2 * 4, 2 * (tabArea.getY() + 15));
    };
    for (const auto& [tabShown, name] : {std::pair{SubEditorTab::Elevation, "elevation"},
                                         {SubEditorTab::Motion, "motion"},
                                         {SubEditorTab::StereoWidth, "stereo-width"}})
    {
        click(e.getTabButton(tabShown));
        const auto image = shoot(name);
        EXPECT_EQ(image.getWidth(), 2 * e.getWidth());
        EXPECT_TRUE(qv::test::coloursNear(insetAt2x(image), qv::orvela::EditorPalette::inset, 3)) << name;
        EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(2, 2 * (e.getTabArea().getY() - 4)),
                                          qv::orvela::EditorPalette::windowBackground, 3))
            << name;
    }

    giveSample("mono.wav", 1);
    EXPECT_EQ(tab().get(), SubEditorTab::Motion);
    shoot("mono");
}
} // namespace
