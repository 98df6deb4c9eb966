#pragma once

// Shared by the top view and elevation view tests: a mouse that can hold Shift, the geometry both
// views are tested at, a fixture of either view alone with a listener counting its reports, and
// a gesture in an open room whose path writes and render jobs are counted, with both path views
// wired to it through their adapters and the real presenters, as the gesture editor wires them.
#include "core/factory/IPresenter.h"
#include "core/factory/ISynchronizer.h"
#include "core/model/AudioClip.h"
#include "core/model/RoomModel.h"
#include "core/model/SampleData.h"
#include "core/rooms/loading/IClipLoader.h"
#include "editor/views/gesture_editor/elevation/ElevationComponent.h"
#include "editor/views/gesture_editor/elevation/ElevationEditableAdapter.h"
#include "editor/views/gesture_editor/elevation/ElevationViewAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"
#include "editor/views/gesture_editor/top_view/TrajectoryEditableAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryViewAdapter.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeAppDataDirectory.h"
#include "tests/fakes/FakeAudioFileStore.h"
#include "tests/fakes/FakeBinauralRenderQueue.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeTransportPlayer.h"
#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv::test
{
/** Presses, drags and releases the left button over one component in its local coordinates,
    with or without Shift, as the framework would deliver the events to it. */
class PathMouse
{
public:
    explicit PathMouse(juce::Component& target) : component(target) {}

    void press(juce::Point<float> p, bool shift = false)
    {
        down = p;
        downTime = next();
        component.mouseDown(event(p, mods(shift, true), false));
    }
    void drag(juce::Point<float> p) { component.mouseDrag(event(p, mods(false, true), true)); }
    void release(juce::Point<float> p) { component.mouseUp(event(p, mods(false, false), true)); }
    void click(juce::Point<float> p, bool shift = false)
    {
        press(p, shift);
        component.mouseUp(event(p, mods(shift, false), false));
    }
    /** Press at from, `steps` drag events evenly towards to (the last one at to); no release. */
    void dragInSteps(juce::Point<float> from, juce::Point<float> to, int steps)
    {
        press(from);
        for (int i = 1; i <= steps; ++i)
            drag(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }

private:
    static juce::ModifierKeys mods(bool shift, bool button)
    {
        int flags = shift ? juce::ModifierKeys::shiftModifier : 0;
        if (button)
            flags |= juce::ModifierKeys::leftButtonModifier;
        return juce::ModifierKeys(flags);
    }
    juce::Time next() { return juce::Time(clock += 20); }
    juce::MouseEvent event(juce::Point<float> p, juce::ModifierKeys m, bool dragged)
    {
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), p, m,
                                juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                                next(), down, downTime, 1, dragged);
    }

    juce::Component& component;
    juce::Point<float> down;
    juce::Time downTime;
    juce::int64 clock = juce::Time::currentTimeMillis();
};

/** The sizes both path views are tested at, and where normalised coordinates land in them.
    The top view is 301 x 325 px: below its 24 px row of buttons the 1 by 1 m footprint is
    289 px square at (6, 30), so normalised x lands at 150.5 + 144.5 x and z at 174.5 + 144.5 z.
    The elevation view is 301 x 121 px: x lands at 150.5 + 150.5 x and the height y at
    60.5 - 55 y. */
struct PathViewGeometry
{
    static constexpr int topWidth = 301;
    static constexpr int topHeight = 325;
    static constexpr int elevationWidth = 301;
    static constexpr int elevationHeight = 121;

    static juce::Point<float> topPixel(float x, float z) { return {150.5f + 144.5f * x, 174.5f + 144.5f * z}; }
    static juce::Point<float> elevationPixel(float x, float y) { return {150.5f + 150.5f * x, 60.5f - 55.0f * y}; }
};

/** The colour of the pixel that holds (x, y). */
inline juce::Colour pixelAt(const juce::Image& image, float x, float y)
{
    return image.getPixelAt(static_cast<int>(x), static_cast<int>(y));
}

/** Counts a path view's reports: every change (the top view reports each step of a drag) and
    every finished edit, with the node count at the last one. */
template <typename View>
struct PathViewRecorder : View::Listener
{
    void edited(View& view)
    {
        ++ended;
        sizeAtEnd = view.getNodes().size();
    }
    int changed = 0;
    int ended = 0;
    std::size_t sizeAtEnd = 0;
};

/** The top view for PathViewFixture: three nodes at z = k (72 px below the footprint's middle)
    and x = -k, 0, k, their handles a third of the way to each neighbour. */
struct TopViewTraits : PathViewGeometry
{
    using View = orvela::TrajectoryComponent;
    struct Recorder : PathViewRecorder<View>
    {
        void trajectoryNodesChanged(View&) override { ++changed; }
        void trajectoryEditEnded(View& view) override { edited(view); }
    };
    /** Destroys the view it is given when an edit ends. */
    struct Destroyer : View::Listener
    {
        explicit Destroyer(std::unique_ptr<View>& o) : owner(o) {}
        void trajectoryNodesChanged(View&) override {}
        void trajectoryEditEnded(View&) override { owner.reset(); }
        std::unique_ptr<View>& owner;
    };
    static constexpr float k = 72.0f / 144.5f;

    static orvela::core::TrajectoryNode straight(float x, float z)
    {
        return {{x, 0.0f, z}, {x, 0.0f, z}, {x, 0.0f, z}, false, false};
    }
    static std::vector<orvela::core::TrajectoryNode> threeNodes()
    {
        std::vector<orvela::core::TrajectoryNode> nodes{straight(-k, k), straight(0.0f, k), straight(k, k)};
        nodes[0].handleOut = {-k / 3.0f, 0.0f, k};
        nodes[1].handleIn = {-k / 3.0f, 0.0f, k};
        nodes[1].handleOut = {k / 3.0f, 0.0f, k};
        nodes[2].handleIn = {k / 3.0f, 0.0f, k};
        return nodes;
    }
    static std::unique_ptr<View> make()
    {
        orvela::core::Factory factory;
        auto view = std::make_unique<View>(factory);
        view->setBounds(0, 0, topWidth, topHeight);
        return view;
    }
    static void setThreeNodes(View& view) { view.setNodes(threeNodes()); }
    static juce::Point<float> nodePixel(int index) { return topPixel(static_cast<float>(index - 1) * k, k); }
    /** Shows one node, k right of and k in front of the middle, and returns its pixel. */
    static juce::Point<float> setOneNode(View& view)
    {
        view.setNodes({straight(k, -k)});
        return topPixel(k, -k);
    }
    /** An edit that is reported finished at once: Clear. */
    static void finishAnEditAtOnce(View& view) { view.clearNodes(); }
};

/** The elevation view for PathViewFixture: three nodes ky above ear level (22 px) at x = -kx, 0,
    kx (72 px apart), at depth 0.4. */
struct ElevationTraits : PathViewGeometry
{
    using View = orvela::ElevationComponent;
    struct Recorder : PathViewRecorder<View>
    {
        void elevationEditEnded(View& view) override { edited(view); }
    };
    /** Destroys the view it is given when an edit ends. */
    struct Destroyer : View::Listener
    {
        explicit Destroyer(std::unique_ptr<View>& o) : owner(o) {}
        void elevationEditEnded(View&) override { owner.reset(); }
        std::unique_ptr<View>& owner;
    };
    static constexpr float kx = 72.0f / 150.5f;
    static constexpr float ky = 22.0f / 55.0f;

    static orvela::ElevationNode node(float x, float y, float z = 0.4f)
    {
        orvela::ElevationNode n;
        n.x = x;
        n.z = z;
        n.y = y;
        n.handleInX = n.handleOutX = x;
        n.handleInZ = n.handleOutZ = z;
        return n;
    }
    static std::unique_ptr<View> make()
    {
        auto view = std::make_unique<View>();
        view->setBounds(0, 0, elevationWidth, elevationHeight);
        return view;
    }
    static void setThreeNodes(View& view) { view.setNodes({node(-kx, ky), node(0.0f, ky), node(kx, ky)}); }
    static juce::Point<float> nodePixel(int index) { return elevationPixel(static_cast<float>(index - 1) * kx, ky); }
    /** Shows one node, kx right of the middle and ky below ear level, and returns its pixel. */
    static juce::Point<float> setOneNode(View& view)
    {
        view.setNodes({node(kx, -ky)});
        return elevationPixel(kx, -ky);
    }
    /** An edit that is reported finished at once: Shift-click on the middle node. */
    static void finishAnEditAtOnce(View& view) { PathMouse(view).press(nodePixel(1), true); }
};

/** One path view alone at its test size, showing three nodes in a row (pixels 72 px apart at
    node1, node2, node3, each node's handles a third of the way to its neighbours), with a
    recorder listening. Traits gives the view type, how to make it, the three nodes and where
    they lie, and the recorder type that hears the view's edits. */
template <typename Traits>
class PathViewFixture : public ::testing::Test
{
protected:
    using View = typename Traits::View;

    PathViewFixture()
    {
        Traits::setThreeNodes(view());
        view().addListener(&recorder);
    }
    ~PathViewFixture() override { view().removeListener(&recorder); }

    View& view() { return *owned; }
    juce::Image paint() { return qv::test::paintComponent(view()); }

    std::unique_ptr<View> owned = Traits::make();
    typename Traits::Recorder recorder;
    PathMouse mouse{*owned};
    const juce::Point<float> node1 = Traits::nodePixel(0), node2 = Traits::nodePixel(1), node3 = Traits::nodePixel(2);
};

/** Counts the stores of one value that changed it. */
template <typename T>
class WriteCounter : public orvela::core::IValue<T>::Listener
{
public:
    explicit WriteCounter(orvela::core::IValue<T>& v) : value(v) { value.addListener(this); }
    ~WriteCounter() override { value.removeListener(this); }
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;
    void valueChanged(T) override { ++count; }
    int count = 0;

private:
    orvela::core::IValue<T>& value;
};

/** One gesture with a sound in an open room, its path shown in a top view and an elevation view
    of the PathViewGeometry sizes on a 1 by 1 m room, each wired through its view and editable
    adapters to the real presenters. The gesture's render synchronizer sends its jobs to a
    counting queue; the first render is finished before a test starts. */
class GesturePathFixture : public PathViewGeometry
{
public:
    using Node = orvela::core::TrajectoryNode;

    /** The path the editing tests start from: three nodes across the room at z 0.4, at the
        heights 0, 0.2 and -0.2. */
    static std::vector<Node> threeNodePath()
    {
        return {node(-0.6f, 0.0f, 0.4f), node(0.0f, 0.2f, 0.4f), node(0.6f, -0.2f, 0.4f)};
    }

    /** A node whose handles lie on the ground below it. */
    static Node node(float x, float y, float z) { return {{x, y, z}, {x, 0.0f, z}, {x, 0.0f, z}, false, false}; }

    /** The gesture starts with path and whatever prepare sets on it; then the views are wired. */
    explicit GesturePathFixture(std::vector<Node> path, const std::function<void(orvela::core::Gesture&)>& prepare = {})
    {
        rooms.folders.insert(roomId);
        room.getRoomId().set(roomId);
        room.addSample(orvela::core::SampleData{"Bell.wav", 48000.0f, "a1b2.wav", 1});
        room.addGesture("Bell", 60);
        gesture().getSoundfile().set("a1b2.wav");
        gesture().setDryClip(std::make_shared<const orvela::core::AudioClip>(
            std::vector<std::vector<float>>{std::vector<float>(4800, 0.1f)}, 48000.0));
        gesture().getTrajectory().set(std::move(path));
        if (prepare)
            prepare(gesture());
        build();
    }

    orvela::core::Gesture& gesture() { return room.getGesture(0); }
    /** Render jobs queued since the views were wired. */
    int rendersQueued() const { return queue.enqueueCount - rendersBefore; }
    /** Stores that changed the gesture's path since the views were wired. */
    int pathWrites() const { return writes->count; }
    /** The preview starts playing and both editable presenters see it on their clocks. */
    void startPreview()
    {
        player.playing = true;
        topClock->tick();
        elevationClock->tick();
    }

private:
    void build()
    {
        orvela::core::Factory factory;
        // The fixture owns its fakes and outlives the synchronizer: the shares are only lent.
        renderer = factory.createGestureBinauralizeSynchronizer(
            gesture(), room, directory, std::shared_ptr<orvela::core::IAudioDecoder>(&decoder, [](auto*) {}),
            std::shared_ptr<orvela::core::IAudioEncoder>(&encoder, [](auto*) {}), queue,
            orvela::core::ImmediateClipLoader::instance());
        queue.finish(&gesture(),
                     orvela::core::AudioClip({std::vector<float>(64, 0.5f), std::vector<float>(64, 0.5f)}, 48000.0));
        topView = std::make_unique<orvela::TrajectoryComponent>(factory);
        topView->setBounds(0, 0, topWidth, topHeight);
        elevation = std::make_unique<orvela::ElevationComponent>();
        elevation->setBounds(0, 0, elevationWidth, elevationHeight);
        auto& g = gesture();
        presenters.push_back(
            factory.createGestureTrajectoryPresenter(std::make_unique<orvela::TrajectoryViewAdapter>(*topView),
                                                     g.getTrajectory(), g.getMotion(), g.getStereoWidth()));
        presenters.push_back(
            factory.createGestureTrajectoryPresenter(std::make_unique<orvela::ElevationViewAdapter>(*elevation),
                                                     g.getTrajectory(), g.getMotion(), g.getStereoWidth()));
        topClock = new orvela::test::FakeClock;
        presenters.push_back(
            factory.createTrajectoryEditEnablePresenter(std::make_unique<orvela::TrajectoryEditableAdapter>(*topView),
                                                        std::unique_ptr<orvela::test::FakeClock>(topClock), player));
        elevationClock = new orvela::test::FakeClock;
        presenters.push_back(factory.createTrajectoryEditEnablePresenter(
            std::make_unique<orvela::ElevationEditableAdapter>(*elevation),
            std::unique_ptr<orvela::test::FakeClock>(elevationClock), player));
        writes = std::make_unique<WriteCounter<std::vector<Node>>>(g.getTrajectory());
        rendersBefore = queue.enqueueCount;
    }

public:
    const std::string roomId = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";
    orvela::core::RoomModel room{std::make_unique<orvela::test::CoreJsonSerializer>()};
    orvela::test::FakeRoomsFolder rooms;
    orvela::test::FakeAppDataDirectory directory{rooms};
    orvela::testing::FakeAudioFileStore files;
    orvela::testing::FakeAudioDecoder decoder{files};
    orvela::testing::FakeAudioEncoder encoder{files};
    orvela::testing::FakeBinauralRenderQueue queue;
    orvela::testing::FakeTransportPlayer player;
    std::unique_ptr<orvela::core::ISynchronizer> renderer;
    std::unique_ptr<orvela::TrajectoryComponent> topView;
    std::unique_ptr<orvela::ElevationComponent> elevation;
    orvela::test::FakeClock* topClock = nullptr;
    orvela::test::FakeClock* elevationClock = nullptr;
    std::vector<std::unique_ptr<orvela::core::IPresenter>> presenters;
    std::unique_ptr<WriteCounter<std::vector<Node>>> writes;

private:
    int rendersBefore = 0;
};

/** A gesture with the three-node path, both views wired, and a mouse on one of them. */
class ThreeNodePathEditing : public ::testing::Test
{
protected:
    explicit ThreeNodePathEditing(juce::Component& (*viewOf)(GesturePathFixture&)) : mouse(viewOf(fixture)) {}

    GesturePathFixture fixture{GesturePathFixture::threeNodePath()};
    PathMouse mouse;
};
} // namespace qv::test
