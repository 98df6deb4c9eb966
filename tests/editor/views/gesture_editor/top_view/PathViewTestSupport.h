#pragma once

// Shared by the top view and elevation view tests: a mouse that can hold Shift, and a gesture in
// an open room whose path writes and render jobs are counted, with both path views wired to it
// through their adapters and the real presenters, as the gesture editor wires them.
#include "core/factory/IPresenter.h"
#include "core/factory/ISynchronizer.h"
#include "core/model/AudioClip.h"
#include "core/model/RoomModel.h"
#include "core/model/SampleData.h"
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
                                juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                                &component, next(), down, downTime, 1, dragged);
    }

    juce::Component& component;
    juce::Point<float> down;
    juce::Time downTime;
    juce::int64 clock = juce::Time::currentTimeMillis();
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

/** One gesture with a sound in an open room, its path shown in a top view of 301 x 301 px on a
    1 by 1 m room (normalised x and z land at 150.5 + 144.5 x) and an elevation view of 301 x 121 px
    (x lands at 150.5 + 150.5 x, height y at 60.5 - 55 y), each wired through its view and editable
    adapters to the real presenters. The gesture's render synchronizer sends its jobs to a
    counting queue; the first render is finished before a test starts. */
class GesturePathFixture
{
public:
    using Node = orvela::core::TrajectoryNode;

    /** A node whose handles lie on the ground below it. */
    static Node node(float x, float y, float z)
    {
        return { { x, y, z }, { x, 0.0f, z }, { x, 0.0f, z }, false, false };
    }

    /** The gesture starts with path and whatever prepare sets on it; then the views are wired. */
    explicit GesturePathFixture(std::vector<Node> path,
                                const std::function<void(orvela::core::Gesture&)>& prepare = {})
    {
        rooms.folders.insert(roomId);
        room.getRoomId().set(roomId);
        room.addSample(orvela::core::SampleData { "Bell.wav", 48000.0f, "a1b2.wav", 1 });
        room.addGesture("Bell", 60);
        gesture().getSoundfile().set("a1b2.wav");
        gesture().setDryClip(std::make_shared<const orvela::core::AudioClip>(
            std::vector<std::vector<float>> { std::vector<float>(4800, 0.1f) }, 48000.0));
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
        renderer = factory.createGestureBinauralizeSynchronizer(gesture(), room, directory, decoder, encoder, queue);
        queue.finish(&gesture(), orvela::core::AudioClip({ std::vector<float>(64, 0.5f), std::vector<float>(64, 0.5f) },
                                                         48000.0));
        topView = std::make_unique<orvela::TrajectoryComponent>(factory);
        topView->setBounds(0, 0, 301, 301);
        elevation = std::make_unique<orvela::ElevationComponent>();
        elevation->setBounds(0, 0, 301, 121);
        auto& g = gesture();
        presenters.push_back(factory.createGestureTrajectoryPresenter(
            std::make_unique<orvela::TrajectoryViewAdapter>(*topView), g.getTrajectory(), g.getMotion(),
            g.getStereoWidth()));
        presenters.push_back(factory.createGestureTrajectoryPresenter(
            std::make_unique<orvela::ElevationViewAdapter>(*elevation), g.getTrajectory(), g.getMotion(),
            g.getStereoWidth()));
        topClock = new orvela::test::FakeClock;
        presenters.push_back(factory.createTrajectoryEditEnablePresenter(
            std::make_unique<orvela::TrajectoryEditableAdapter>(*topView),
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
    orvela::core::RoomModel room { std::make_unique<orvela::test::CoreJsonSerializer>() };
    orvela::test::FakeRoomsFolder rooms;
    orvela::test::FakeAppDataDirectory directory { rooms };
    orvela::testing::FakeAudioFileStore files;
    orvela::testing::FakeAudioDecoder decoder { files };
    orvela::testing::FakeAudioEncoder encoder { files };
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
} // namespace qv::test
