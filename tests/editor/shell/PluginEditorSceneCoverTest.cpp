#include "PluginEditorTestSupport.h"

#include "editor/panels/room/RoomComponent.h"
#include "editor/panels/trim/TrimComponent.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "editor/views/observe/ObserveComponent.h"
#include "editor/views/scene/OpenGLAvailability.h"
#include "tests/editor/views/scene/OpenGLComponentTestAccess.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

// The 3D scenes draw through native OpenGL surfaces that lie above every ordinary component. An
// overlay over a scene must hide it (its context then lets go of the surface), or the overlay
// would be drawn under the scene and its buttons could not be clicked.
namespace
{
using qv::orvela::ConfirmationComponent;
using qv::orvela::ObserveComponent;
using qv::orvela::OpenGLComponent;
using qv::orvela::OpenGLComponentTestAccess;
using qv::orvela::PluginEditor;
using qv::orvela::PluginProcessor;
using qv::orvela::RoomComponent;
using qv::orvela::TrimComponent;
using qv::orvela::core::ViewMode;
using qv::orvela::test::findChild;
using qv::orvela::test::OnDesktop;

class PluginEditorSceneCover : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qv::orvela::systemOffersOpenGL())
            GTEST_SKIP() << "this display offers no OpenGL: no scene ever holds a surface";
        home = std::make_unique<qv::orvela::test::TemporaryHome>();
        qv::orvela::test::skipFirstStart();
        processor = qv::orvela::test::makeProcessor(juce::AudioProcessor::wrapperType_VST3);
        editor = std::make_unique<PluginEditor>(*processor);
        window = std::make_unique<OnDesktop>(*editor);
        // The first room is open: the room editor that a start without rooms shows is closed.
        roomEditor().setVisible(false);
        state().viewMode->set(ViewMode::Observe);
        pump();
    }

    void TearDown() override
    {
        window.reset();
        editor.reset();
        processor.reset();
        home.reset();
    }

    qv::orvela::core::EditorState& state() { return processor->getEditorState(); }

    template <typename T>
    T& child()
    {
        auto* found = findChild<T>(*editor);
        if (found == nullptr)
            throw std::runtime_error("the editor has no such child");
        return *found;
    }

    RoomComponent& roomEditor() { return child<RoomComponent>(); }
    OpenGLComponent& observeScene() { return child<ObserveComponent>().getScene(); }
    OpenGLComponent& preview() { return inRoomEditor<OpenGLComponent>("roomPreview"); }
    ConfirmationComponent& roomEditorQuestion() { return inRoomEditor<ConfirmationComponent>("roomConfirmation"); }

    template <typename T>
    T& inRoomEditor(const juce::String& id)
    {
        auto* found = dynamic_cast<T*>(roomEditor().findChildWithID(id));
        if (found == nullptr)
            throw std::runtime_error("the room editor has no such child");
        return *found;
    }

    /** True when the scene is on screen with its native surface attached. */
    static bool draws(OpenGLComponent& scene)
    {
        return scene.isShowing() && scene.getCachedComponentImage() != nullptr;
    }

    static void pump() { juce::MessageManager::getInstance()->runDispatchLoopUntil(20); }

    std::unique_ptr<qv::orvela::test::TemporaryHome> home;
    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<PluginEditor> editor;
    std::unique_ptr<OnDesktop> window;
};

TEST_F(PluginEditorSceneCover, EveryOverlayHidesTheScenesBelowItAndTheyComeBackWithTheSameCamera)
{
    // Each overlay in turn, over the observe view (room editor closed) and over the room
    // editor's preview (room editor open): whether the scene below still draws while it shows.
    struct Case
    {
        const char* overlay;
        std::function<void(bool)> show;
        bool observeDrawsUnder;
        bool previewDrawsUnder;
    };
    const Case cases[] = {
        {"room in use", [&](bool on) { state().roomInUse->set(on); }, false, false},
        {"room switch notice",
         [&](bool on)
         {
             auto& notice = child<ConfirmationComponent>();
             on ? notice.showNotice("NOTICE", "Something to read.", "OK") : notice.setVisible(false);
         },
         false, false},
        {"trim editor", [&](bool on) { child<TrimComponent>().setVisible(on); }, false, false},
        {"room editor's own question",
         [&](bool on)
         {
             on ? roomEditorQuestion().show("QUESTION?", "Something to answer.", "Continue", "Cancel", {})
                : roomEditorQuestion().setVisible(false);
         },
         true, false},
    };

    qv::test::MouseDriver mouse(observeScene());
    mouse.press(300.0f, 200.0f);
    mouse.drag(380.0f, 160.0f);
    mouse.release(380.0f, 160.0f);
    const auto turned = observeScene().getCamera().getViewMatrix().m;

    for (const bool roomEditorOpen : {false, true})
    {
        roomEditor().setVisible(roomEditorOpen);
        pump();
        auto& scene = roomEditorOpen ? preview() : observeScene();
        ASSERT_TRUE(draws(scene)) << "nothing covers the " << (roomEditorOpen ? "preview" : "observe view");
        ASSERT_EQ(draws(observeScene()), !roomEditorOpen) << "the room editor hides the observe view";
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.overlay) + (roomEditorOpen ? " over the preview" : " over the observe view"));
            c.show(true);
            pump();
            EXPECT_EQ(draws(scene), roomEditorOpen ? c.previewDrawsUnder : c.observeDrawsUnder);
            c.show(false);
            pump();
            EXPECT_TRUE(draws(scene)) << "back once the overlay is gone";
        }
    }
    roomEditor().setVisible(false);
    pump();
    EXPECT_TRUE(draws(observeScene()));
    EXPECT_EQ(observeScene().getCamera().getViewMatrix().m, turned) << "the turned camera survives every overlay";
}

// Opening and closing the room editor in observe mode swaps the observe view's scene for the
// preview. Two OpenGL contexts changing at once (one set up on the render thread while the other
// is torn down) crash Mesa's driver now and then, so at no moment may both hold a surface: the
// one that goes lets go before the other attaches. Checked whenever the observe view or the
// preview becomes visible, over many swaps.
TEST_F(PluginEditorSceneCover, TheObserveViewAndTheRoomEditorsPreviewNeverHoldASurfaceAtOnce)
{
    struct Probe : juce::ComponentListener
    {
        std::function<void()> check;
        void componentVisibilityChanged(juce::Component&) override { check(); }
    } probe;
    int overlaps = 0;
    probe.check = [&]
    {
        if (observeScene().getCachedComponentImage() != nullptr && preview().getCachedComponentImage() != nullptr)
            ++overlaps;
    };
    auto& observeView = child<ObserveComponent>();
    for (auto* watched : std::initializer_list<juce::Component*>{&observeView, &observeScene(), &preview()})
        watched->addComponentListener(&probe);

    for (int swap = 0; swap < 12; ++swap)
    {
        roomEditor().setVisible(true);
        probe.check();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        EXPECT_TRUE(draws(preview()));
        EXPECT_FALSE(draws(observeScene()));
        roomEditor().setVisible(false);
        probe.check();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        EXPECT_TRUE(draws(observeScene()));
        EXPECT_FALSE(preview().getCachedComponentImage() != nullptr);
    }
    EXPECT_EQ(overlaps, 0);
    for (auto* watched : std::initializer_list<juce::Component*>{&observeView, &observeScene(), &preview()})
        watched->removeComponentListener(&probe);
}

// The observe view's scene takes the open room's size when the editor is built, and follows it.
TEST(PluginEditorScene, TheObserveSceneFollowsTheRoomsWidthHeightAndDepth)
{
    qv::orvela::test::TemporaryHome home;
    qv::orvela::test::skipFirstStart();
    auto processor = qv::orvela::test::makeProcessor(juce::AudioProcessor::wrapperType_VST3);
    auto& room = processor->getRoomModel();
    PluginEditor editor(*processor);
    auto* observeView = findChild<ObserveComponent>(editor);
    ASSERT_NE(observeView, nullptr);
    const auto sizeShown = [&]
    {
        const auto& scene = observeView->getScene();
        return std::vector<float>{OpenGLComponentTestAccess::roomWidth(scene),
                                  OpenGLComponentTestAccess::roomHeight(scene),
                                  OpenGLComponentTestAccess::roomDepth(scene)};
    };
    // The editor opened the first room, a Studio of 6 by 3 by 5 m.
    EXPECT_EQ(sizeShown(), (std::vector<float>{room.getWidth().get(), room.getHeight().get(), room.getDepth().get()}));
    EXPECT_EQ(sizeShown(), (std::vector<float>{6.0f, 3.0f, 5.0f}));
    room.getDepth().set(4.0f);
    room.getWidth().set(11.0f);
    EXPECT_EQ(sizeShown(), (std::vector<float>{11.0f, 3.0f, 4.0f}));
}

TEST_F(PluginEditorSceneCover, TwoOverlaysAtOnceKeepTheSceneHiddenUntilBothAreGone)
{
    auto& notice = child<ConfirmationComponent>();
    state().roomInUse->set(true);
    notice.showNotice("NOTICE", "Something to read.", "OK");
    state().roomInUse->set(false);
    pump();
    EXPECT_FALSE(observeScene().isVisible()) << "the notice still lies over the view";
    notice.setVisible(false);
    pump();
    EXPECT_TRUE(draws(observeScene()));
}

TEST_F(PluginEditorSceneCover, AnOverlayShownInEditModeStillCoversTheObserveViewWhenTheModeChanges)
{
    state().viewMode->set(ViewMode::Edit);
    state().roomInUse->set(true);
    state().viewMode->set(ViewMode::Observe);
    pump();
    EXPECT_TRUE(child<ObserveComponent>().isVisible());
    EXPECT_FALSE(draws(observeScene()));
    state().roomInUse->set(false);
    pump();
    EXPECT_TRUE(draws(observeScene()));
}
} // namespace
