// The 3D scene: the mouse drives the camera, equal room sizes ask for nothing, and on a real
// display (Mesa's software renderer under Xvfb) the frame shows the clear colour, the gizmo, a
// source where the camera's own matrices put it, and the same picture after the view is hidden and
// shown. Without OpenGL the component shows a plain message.
#include "editor/views/scene/OpenGLAvailability.h"
#include "logic/factory/Factory.h"
#include "tests/editor/views/scene/OpenGLComponentTestAccess.h"
#include "tests/uicore/GuiTestSupport.h"
#include "tests/uicore/MouseTestSupport.h"

#include <gtest/gtest.h>
#include <juce_opengl/juce_opengl.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using qv::orvela::OpenGLComponent;
using qv::orvela::OpenGLComponentTestAccess;
using qv::orvela::core::TrajectoryVisual;
using qv::orvela::core::Vec3;

constexpr float kInitialDistance = 8.0f;

float distanceOf(const Vec3& p)
{
    return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
}

/** A scene built the way its owners build it, with a temporary core factory. */
std::unique_ptr<OpenGLComponent> makeScene()
{
    qv::orvela::core::Factory factory;
    return std::make_unique<OpenGLComponent>(factory);
}

juce::MouseEvent mouseEvent(juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now,
                            position, now, 1, true);
}

/** Presses at (100, 100) and drags through each point in turn, with or without Ctrl held. */
void dragThrough(OpenGLComponent& scene, std::initializer_list<juce::Point<float>> points, bool ctrl)
{
    auto mods =
        juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | (ctrl ? juce::ModifierKeys::ctrlModifier : 0));
    scene.mouseDown(mouseEvent(scene, {100.0f, 100.0f}, mods));
    for (const auto& point : points)
        scene.mouseDrag(mouseEvent(scene, point, mods));
}

TEST(OpenGLComponent, DraggingOrbitsTheCameraByTheMovementSinceTheLastEvent)
{
    auto scene = makeScene();
    scene->setBounds(0, 0, 400, 300);
    // 100 px then 50 px more to the right: 150 px in all turn the camera by 60 degrees (yaw 35 -> -25).
    dragThrough(*scene, {{200.0f, 100.0f}, {250.0f, 100.0f}}, false);

    const auto eye = scene->getCamera().getEyePosition();
    const float pitch = juce::degreesToRadians(20.0f);
    const float yaw = juce::degreesToRadians(-25.0f);
    EXPECT_NEAR(eye.x, std::sin(yaw) * std::cos(pitch) * kInitialDistance, 1e-3f);
    EXPECT_NEAR(eye.z, std::cos(yaw) * std::cos(pitch) * kInitialDistance, 1e-3f);
    EXPECT_NEAR(distanceOf(eye), kInitialDistance, 1e-3f);
}

TEST(OpenGLComponent, CtrlDragAndWheelZoomWithinTheCameraLimits)
{
    struct Case
    {
        const char* what;
        std::function<void(OpenGLComponent&)> gesture;
        float expectedDistance;
    };
    const std::vector<Case> cases{
        {"ctrl-drag 200 px down moves away by e",
         [](auto& s) {
             dragThrough(s, {{100.0f, 300.0f}}, true);
         },
         kInitialDistance * std::exp(1.0f)},
        {"ctrl-drag 200 px up comes closer by e",
         [](auto& s) {
             dragThrough(s, {{100.0f, -100.0f}}, true);
         },
         kInitialDistance / std::exp(1.0f)},
        {"a long ctrl-drag down stops at 60 m",
         [](auto& s) {
             dragThrough(s, {{100.0f, 2000.0f}}, true);
         },
         60.0f},
        {"a long ctrl-drag up stops at 0.5 m",
         [](auto& s) {
             dragThrough(s, {{100.0f, -2000.0f}}, true);
         },
         0.5f},
        {"ctrl-drag sideways does not zoom or turn",
         [](auto& s) {
             dragThrough(s, {{400.0f, 100.0f}}, true);
         },
         kInitialDistance},
        {"the wheel up one step comes closer", [](auto& s) { qv::test::MouseDriver(s).wheel(50.0f, 50.0f, 1.0f); },
         kInitialDistance * std::exp(-0.35f)},
        {"the wheel down one step moves away", [](auto& s) { qv::test::MouseDriver(s).wheel(50.0f, 50.0f, -1.0f); },
         kInitialDistance * std::exp(0.35f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto scene = makeScene();
        scene->setBounds(0, 0, 400, 300);
        const auto before = scene->getCamera().getEyePosition();
        c.gesture(*scene);
        const auto eye = scene->getCamera().getEyePosition();
        EXPECT_NEAR(distanceOf(eye), c.expectedDistance, c.expectedDistance * 1e-4f);
        // Zooming keeps the direction of view.
        EXPECT_NEAR(eye.x / distanceOf(eye), before.x / distanceOf(before), 1e-4f);
        EXPECT_NEAR(eye.y / distanceOf(eye), before.y / distanceOf(before), 1e-4f);
    }
}

TEST(OpenGLComponent, AnEqualRoomSizeAsksForNoRebuild)
{
    auto scene = makeScene();
    scene->setRoomWidth(12.0f);
    scene->setRoomHeight(12.0f);
    scene->setRoomDepth(12.0f);
    EXPECT_FALSE(OpenGLComponentTestAccess::roomDirty(*scene)) << "12 m is the starting size";

    scene->setRoomDepth(5.0f);
    EXPECT_TRUE(OpenGLComponentTestAccess::roomDirty(*scene));
    EXPECT_FALSE(OpenGLComponentTestAccess::trajectoriesDirty(*scene));

    // Every record list counts as a change, even an empty one after an empty one.
    scene->setTrajectories({});
    EXPECT_TRUE(OpenGLComponentTestAccess::trajectoriesDirty(*scene));
}

//==============================================================================
constexpr int kWidth = 400;
constexpr int kHeight = 300;
const juce::Colour kClearColour{0xFF080B10};
const juce::Colour kAccent{0xFF7EC8FF};
const juce::Colour kSourceColour{0xFFFF3366};
const Vec3 kSourcePosition{1.0f, 0.5f, -1.0f};

/** The last frame drawn, read back on the OpenGL thread before the next one starts; rows from the
    bottom, as GL counts them. Mesa's software renderer keeps the back buffer's pixels through the
    swap (its front buffer is the X window and reads back empty). */
struct Frame
{
    std::vector<juce::uint8> rgba;

    juce::Colour at(int x, int yFromBottom) const
    {
        const auto i = static_cast<size_t>(4 * (yFromBottom * kWidth + x));
        return juce::Colour(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
    }
};

/** The scene as a child of a window on the desktop, fed a small room and one mono gesture. */
class SceneWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qv::orvela::systemOffersOpenGL())
            GTEST_SKIP() << "This display offers no OpenGL (no GLX): the 3D scene cannot be drawn here.";

        scene = makeScene();
        window.setBounds(80, 80, kWidth, kHeight);
        window.addChildComponent(*scene);
        scene->setBounds(0, 0, kWidth, kHeight);
        scene->setRoomWidth(4.0f);
        scene->setRoomHeight(3.0f);
        scene->setRoomDepth(4.0f);
        TrajectoryVisual record;
        record.path = {{-1.5f, 0.5f, -1.5f}, {0.0f, 0.5f, -1.8f}, kSourcePosition};
        record.source = kSourcePosition;
        record.level = 0.0f;
        record.name = "Bell";
        record.colour = "FFFF3366";
        scene->setTrajectories({record});
        scene->setVisible(true);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
    }

    void TearDown() override
    {
        scene.reset();
        window.removeFromDesktop();
    }

    /** Waits for a frame that drew every change made so far. A frame under way when the last
        change came may have started from the one before, so counting frames is not enough. */
    void waitForFreshFrame()
    {
        ASSERT_TRUE(qv::test::pumpUntil([&] { return OpenGLComponentTestAccess::drewLatestInput(*scene); }))
            << "no frame was drawn";
    }

    Frame readFrame()
    {
        Frame frame;
        frame.rgba.resize(static_cast<size_t>(4 * kWidth * kHeight));
        OpenGLComponentTestAccess::context(*scene).executeOnGLThread(
            [&frame](juce::OpenGLContext&)
            {
                using namespace juce::gl;
                glReadBuffer(GL_BACK);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
            },
            true);
        return frame;
    }

    /** Asks for a frame and waits until it has been drawn. */
    void requestFrameAndWait()
    {
        // Any change asks for a frame; an equal size would not, so nudge the room there and back.
        scene->setRoomWidth(4.5f);
        scene->setRoomWidth(4.0f);
        waitForFreshFrame();
    }

    /** Where the camera's own matrices put a world point in the frame, GL pixels from bottom-left. */
    juce::Point<int> predictedPixel(const Vec3& p) const
    {
        const auto& camera = scene->getCamera();
        const auto view = camera.getViewMatrix();
        const auto projection = camera.getProjectionMatrix(static_cast<float>(kWidth) / kHeight);
        const auto transform = [](const qv::orvela::core::Mat4& m, const std::array<float, 4>& v)
        {
            std::array<float, 4> r{};
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    r[static_cast<size_t>(row)] += m.at(column, row) * v[static_cast<size_t>(column)];
            return r;
        };
        const auto clip = transform(projection, transform(view, {p.x, p.y, p.z, 1.0f}));
        const float x = (clip[0] / clip[3] + 1.0f) * 0.5f * kWidth;
        const float y = (clip[1] / clip[3] + 1.0f) * 0.5f * kHeight;
        return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
    }

    /** Pixels near the accent in a 120 px square 10 px above the bottom edge, from the left x. */
    static int accentPixelsInSquare(const Frame& frame, int left)
    {
        int count = 0;
        for (int y = 10; y < 130; ++y)
            for (int x = left; x < left + 120; ++x)
                count += qv::test::coloursNear(frame.at(x, y), kAccent, 24) ? 1 : 0;
        return count;
    }

    static void expectScene(const Frame& frame, juce::Point<int> source)
    {
        // Top-left corner: far from the 4 x 3 x 4 m room seen from 8 m.
        EXPECT_PRED3(qv::test::coloursNear, frame.at(4, kHeight - 5), kClearColour, 2);
        EXPECT_PRED3(qv::test::coloursNear, frame.at(20, kHeight - 20), kClearColour, 2);
        EXPECT_GE(accentPixelsInSquare(frame, kWidth - 130), 20) << "the gizmo's light lines and labels";
        EXPECT_LT(accentPixelsInSquare(frame, 10), 5) << "the same square bottom-left holds no gizmo";
        EXPECT_PRED3(qv::test::coloursNear, frame.at(source.x, source.y), kSourceColour, 12)
            << "at " << source.x << ", " << source.y;
    }

    juce::Component window;
    std::unique_ptr<OpenGLComponent> scene;
};

/** Other test programs share the display: a window of theirs that covers the scene's and goes
    away rightly makes it draw again. So an idle view must show, within a few tries, a stretch of
    stretchMs without a frame (one that drew continuously, or on every tick, never would); frames
    gets the count at the stretch's end. */
bool findsAQuietStretch(OpenGLComponent& scene, int stretchMs, int& frames)
{
    frames = OpenGLComponentTestAccess::framesRendered(scene);
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(stretchMs);
        const int now = OpenGLComponentTestAccess::framesRendered(scene);
        if (now == frames)
            return true;
        frames = now;
    }
    return false;
}

TEST_F(SceneWindow, DrawsClearColourGizmoAndTheSourceWhereTheCameraPutsIt)
{
    ASSERT_TRUE(qv::test::pumpUntil([&] { return OpenGLComponentTestAccess::framesRendered(*scene) >= 1; }))
        << "the context drew no frame";
    requestFrameAndWait();

    const auto frame = readFrame();
    expectScene(frame, predictedPixel(kSourcePosition));
}

TEST_F(SceneWindow, DrawsNothingWhileNothingChanges)
{
    ASSERT_TRUE(qv::test::pumpUntil([&] { return OpenGLComponentTestAccess::framesRendered(*scene) >= 1; }));
    requestFrameAndWait();
    int settled = 0;
    EXPECT_TRUE(findsAQuietStretch(*scene, 700, settled)) << "frames kept coming while nothing changed";

    scene->setTrajectories({});
    waitForFreshFrame();
    EXPECT_GT(OpenGLComponentTestAccess::framesRendered(*scene), settled) << "a change draws a frame";
}

TEST_F(SceneWindow, DrawsNothingWhileIdleAndAtMostOneFramePerRefreshWhileASourceMoves)
{
    ASSERT_TRUE(qv::test::pumpUntil([&] { return OpenGLComponentTestAccess::framesRendered(*scene) >= 1; }));
    requestFrameAndWait();
    int idleEnd = 0;
    EXPECT_TRUE(findsAQuietStretch(*scene, 1000, idleEnd)) << "frames kept coming while idle";

    // A source moved every 2 ms, far faster than any display refreshes, for 600 ms.
    const double intervalMs = OpenGLComponentTestAccess::framePacer(*scene).getMinimumIntervalMs();
    const int movingStart = OpenGLComponentTestAccess::framesRendered(*scene);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    for (int step = 0; juce::Time::getMillisecondCounterHiRes() - start < 600.0; ++step)
    {
        TrajectoryVisual record;
        record.path = {{-1.5f, 0.5f, -1.5f}, kSourcePosition};
        record.source = {-1.5f + 0.01f * static_cast<float>(step % 250), 0.5f, -1.5f};
        record.name = "Bell";
        record.colour = "FFFF3366";
        scene->setTrajectories({record});
        juce::MessageManager::getInstance()->runDispatchLoopUntil(2);
    }
    waitForFreshFrame();
    const double elapsedMs = juce::Time::getMillisecondCounterHiRes() - start;
    const int frames = OpenGLComponentTestAccess::framesRendered(*scene) - movingStart;
    EXPECT_GT(frames, 0);
    // One frame per interval, and one more for the frame at the very start.
    EXPECT_LE(frames, static_cast<int>(elapsedMs / intervalMs) + 1)
        << "in " << elapsedMs << " ms at one frame per " << intervalMs << " ms";
}

TEST_F(SceneWindow, DrawsTheSamePictureAfterBeingHiddenAndShown)
{
    ASSERT_TRUE(qv::test::pumpUntil([&] { return OpenGLComponentTestAccess::framesRendered(*scene) >= 1; }));
    // A turned camera, so the second picture cannot come from the starting pose by accident.
    dragThrough(*scene, {{160.0f, 110.0f}}, false);
    requestFrameAndWait();
    const auto before = readFrame();

    scene->setVisible(false);
    ASSERT_TRUE(qv::test::pumpUntil([&] { return !OpenGLComponentTestAccess::context(*scene).isAttached(); }))
        << "hiding the view must close its context";
    scene->setVisible(true);
    ASSERT_TRUE(qv::test::pumpUntil([&] { return OpenGLComponentTestAccess::contextsCreated(*scene) >= 2; }))
        << "showing the view must open a new context";
    requestFrameAndWait();
    const auto after = readFrame();

    expectScene(after, predictedPixel(kSourcePosition));
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            differing += qv::test::coloursNear(before.at(x, y), after.at(x, y), 8) ? 0 : 1;
    EXPECT_LT(differing, kWidth * kHeight / 200) << "pixels that changed between the two pictures";
}

//==============================================================================
/** Paints the component the ordinary way (no context): what the user sees without OpenGL. */
void expectUnavailableMessage(OpenGLComponent& scene)
{
    EXPECT_TRUE(OpenGLComponentTestAccess::showsUnavailableMessage(scene));
    EXPECT_FALSE(OpenGLComponentTestAccess::context(scene).isAttached());
    const auto image = qv::test::paintComponent(scene);
    EXPECT_PRED3(qv::test::coloursNear, image.getPixelAt(3, 3), kClearColour, 2);
    EXPECT_PRED3(qv::test::coloursNear, image.getPixelAt(kWidth - 4, kHeight - 4), kClearColour, 2);
    int lit = 0;
    for (int x = 0; x < kWidth; ++x)
        for (int y = kHeight / 2 - 10; y < kHeight / 2 + 10; ++y)
            lit += qv::test::coloursNear(image.getPixelAt(x, y), kClearColour, 2) ? 0 : 1;
    EXPECT_GT(lit, 50) << "the message across the middle";
}

TEST(OpenGLComponentWithoutOpenGL, ShowsAPlainMessageAndKeepsTakingInput)
{
    auto scene = makeScene();
    const bool realOpenGL = qv::orvela::systemOffersOpenGL();
    if (realOpenGL)
        OpenGLComponentTestAccess::failColourProgram(*scene); // as on a system whose shaders do not build

    juce::Component window;
    window.setBounds(80, 80, kWidth, kHeight);
    window.addAndMakeVisible(*scene);
    scene->setBounds(0, 0, kWidth, kHeight);
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);

    if (realOpenGL)
        ASSERT_TRUE(qv::test::pumpUntil([&] { return OpenGLComponentTestAccess::showsUnavailableMessage(*scene); }));
    else
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300);

    expectUnavailableMessage(*scene);

    // The presenters and the mouse keep calling it; nothing may fail.
    scene->setRoomWidth(6.0f);
    scene->setTrajectories({TrajectoryVisual{}});
    dragThrough(*scene, {{150.0f, 120.0f}}, false);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    EXPECT_FALSE(OpenGLComponentTestAccess::context(*scene).isAttached());

    scene.reset();
    window.removeFromDesktop();
}
} // namespace
