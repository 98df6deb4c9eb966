// A picture of the inspector column for a person to look at: a stereo gesture with a drawn path,
// a render under way and the meters up, on the editor's background and look-and-feel, written at
// twice the size as PNG into the folder named by ORVELA_SHOT_DIR (skipped when it is not set).
#include "InspectorTestSupport.h"

#include "editor/shell/EditorPalette.h"
#include "editor/shell/OrvelaLookAndFeel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace qv::orvela;
using namespace qv::orvela::test;

TEST(InspectorScreenshot, WritesTheColumnWithAGestureWhenAskedTo)
{
    const char* folder = std::getenv("ORVELA_SHOT_DIR");
    if (folder == nullptr || *folder == '\0')
        GTEST_SKIP() << "set ORVELA_SHOT_DIR to a folder to get inspector.png";

    InspectorRig rig;
    const auto sound =
        rig.addSample("b1d3f5a7-0000-4000-8000-000000000010.wav", "helicopter-flyby.wav", swellingTone(2, 48000 * 30));
    rig.gesture().getSoundfile().set(sound);
    rig.gesture().setDryClip(std::make_shared<const qv::orvela::core::AudioClip>(swellingTone(2, 48000 * 12), 48000.0));
    core::TrajectoryNode a, b, c;
    a.position = a.handleIn = a.handleOut = {-0.8f, 0.0f, -0.6f};
    b.position = {0.1f, 0.4f, 0.7f};
    b.handleIn = {-0.5f, 0.2f, 0.8f};
    b.handleOut = {0.6f, 0.5f, 0.6f};
    c.position = c.handleIn = c.handleOut = {0.9f, 0.1f, -0.2f};
    rig.gesture().getTrajectory().set({a, b, c});
    rig.gesture().getRenderOptions().thirdOrder->set(true);
    rig.gesture().getRenderOptions().doppler->set(65.0f);
    rig.gesture().getMix().gain->set(-4.0f);
    rig.gesture().getMix().high->set(5.0f);
    rig.gesture().getMix().send->set(-18.0f);
    rig.room.getMasterGain().set(-2.0f);
    rig.jobProgress.set(0.62f);
    rig.queue.running = core::RenderQueueItem{60, "helicopter-flyby.wav"};
    rig.queue.pending = {{64, ""}, {67, ""}};
    rig.output.peaks = {0.5f, 0.25f};

    OrvelaLookAndFeel lookAndFeel;
    struct Background : juce::Component
    {
        void paint(juce::Graphics& g) override { g.fillAll(EditorPalette::windowBackground); }
    } window;
    window.setLookAndFeel(&lookAndFeel);
    window.setSize(277, 571);
    auto inspector = rig.makeInspector();
    window.addAndMakeVisible(*inspector);
    rig.queue.announce();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100); // the meters' clock ticks

    const auto image = window.createComponentSnapshot(window.getLocalBounds(), true, 2.0f);
    const juce::File target = juce::File(folder).getChildFile("inspector.png");
    target.getParentDirectory().createDirectory();
    target.deleteFile();
    juce::FileOutputStream out(target);
    ASSERT_TRUE(out.openedOk());
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
    window.removeChildComponent(inspector.get());
    window.setLookAndFeel(nullptr);
}
