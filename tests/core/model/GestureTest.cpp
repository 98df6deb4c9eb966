/*
 * Exercises a gesture through its values and listeners, then the plain record that holds the same
 * settings. Recorders append what they hear to one shared log, so a single comparison checks which
 * notifications came, how often and in what order. Derived state, such as the path and the dry
 * duration, must already be up to date when a listener runs. Several cases have a listener change
 * the listener set or delete the gesture in the middle of a pass. Recorders are registered by raw
 * pointer and must stay alive for as long as the gesture may call them.
 */
#include "core/model/Gesture.h"

#include "core/model/DefaultNodeLists.h"
#include "core/model/GestureData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace qv::orvela::core;

namespace
{

// Every sample is 0.25 and all channels have equal length, so only the frame count and rate
// matter: 96000 frames at 48000 Hz last 2 seconds.
std::shared_ptr<const AudioClip> quarterLevelClip(size_t frames, double sampleRate, size_t channels = 1)
{
    return makeSharedClip(
        AudioClip(std::vector<std::vector<float>>(channels, std::vector<float>(frames, 0.25f)), sampleRate));
}

// Records which notifications arrived, in order, into a log shared between listeners, and can
// run an action from inside a notification.
struct GestureRecorder : Gesture::Listener
{
    GestureRecorder(std::string label, std::vector<std::string>& log) : label(std::move(label)), log(&log) {}

    void dryClipChanged() override { record("dry"); }
    void renderedClipChanged() override { record("rendered"); }

    // The entry is logged before onCall runs, so an action can read log.back() to learn which
    // notification it is in. The action comes last because it may delete the gesture that is
    // calling.
    void record(const std::string& what)
    {
        log->push_back(label + ":" + what);
        if (onCall)
            onCall();
    }

    std::string label;
    // Not owned: the log has to outlive the recorder.
    std::vector<std::string>* log;
    std::function<void()> onCall;
};

// Passes each value it is told to a callback. It does not register itself, so the test has to add
// it and also remove it.
template <typename T>
struct ValueRecorder : IValue<T>::Listener
{
    ValueRecorder(std::function<void(T)> onChange) : onChange(std::move(onChange)) {}
    void valueChanged(T v) override { onChange(std::move(v)); }
    std::function<void(T)> onChange;
};

// Listeners laid out in one array, so that their addresses ascend from a to d.
struct ListenerRow
{
    // Addresses of separate local variables have no order one could rely on, while elements of one
    // array ascend with their index. The order checks rest on this.
    explicit ListenerRow(std::vector<std::string>& log)
        : listeners{GestureRecorder("a", log), GestureRecorder("b", log), GestureRecorder("c", log),
                    GestureRecorder("d", log)}
    {
    }
    GestureRecorder listeners[4];
    GestureRecorder& a() { return listeners[0]; }
    GestureRecorder& b() { return listeners[1]; }
    GestureRecorder& c() { return listeners[2]; }
    GestureRecorder& d() { return listeners[3]; }
};

// Both handles lie at height 0 straight below or above the node. For nodes with y = 0 they
// coincide with the position, which makes the path between two such nodes a straight line.
TrajectoryNode node(float x, float y, float z)
{
    return {{x, y, z}, {x, 0.0f, z}, {x, 0.0f, z}, false, false};
}

} // namespace

TEST(Gesture, NewGestureHoldsItsInitialSettings)
{
    Gesture gesture("Swoosh", 61);
    EXPECT_EQ(gesture.getName().get(), "Swoosh");
    EXPECT_EQ(gesture.getKey().get(), 61);

    const GestureMix& mix = gesture.getMix();
    for (const auto* value : {mix.gain.get(), mix.low.get(), mix.mid.get(), mix.high.get(), mix.send.get()})
        EXPECT_EQ(value->get(), 0.0f);

    EXPECT_EQ(gesture.getTrajectory().get(), makeDefaultTrajectory());
    const TrajectoryPath& path = gesture.getTrajectoryPath();
    // A single node has no segment to sample, so the path is that one point and its length is 0.
    ASSERT_EQ(path.points.size(), 1u);
    EXPECT_EQ(path.points[0], (Vec3{0.0f, 0.0f, -0.5f}));
    EXPECT_EQ(path.totalLength, 0.0f);

    EXPECT_EQ(gesture.getMotion().get(), makeDefaultMotion());
    EXPECT_EQ(gesture.getStereoWidth().get(), makeDefaultStereoWidth());
    EXPECT_EQ(gesture.getSoundfile().get(), "");
    EXPECT_EQ(gesture.getColour().get(), "ff9e9e9e");

    EXPECT_EQ(gesture.getTrim().trimStart->get(), 0.0f);
    EXPECT_EQ(gesture.getTrim().trimEnd->get(), 1.0f);
    EXPECT_EQ(gesture.getTrim().fadeIn->get(), 0.0f);
    EXPECT_EQ(gesture.getTrim().fadeOut->get(), 0.0f);

    // Reads the separate observable switches into one plain record, which can then be checked
    // field by field.
    const RenderOptions options = readRenderOptions(gesture.getRenderOptions());
    EXPECT_TRUE(options.direct);
    EXPECT_TRUE(options.firstOrder);
    EXPECT_TRUE(options.secondOrder);
    EXPECT_FALSE(options.thirdOrder);
    EXPECT_FALSE(options.fourthOrder);
    EXPECT_EQ(options.doppler, 100.0f);

    EXPECT_EQ(gesture.getDryDuration().get(), 0.0f);
    EXPECT_EQ(gesture.getDryClip(), nullptr);
    EXPECT_EQ(gesture.getRenderedClip(), nullptr);
}

TEST(Gesture, TrajectoryListenersAlreadySeeTheRebuiltPath)
{
    Gesture gesture("g", 0);
    std::vector<size_t> pointCountsSeen;
    // Looks at the path from inside the notification. If the path were rebuilt only after the
    // listeners had run, this would record the point count of the previous path.
    ValueRecorder<std::vector<TrajectoryNode>> follower(
        [&](std::vector<TrajectoryNode>) { pointCountsSeen.push_back(gesture.getTrajectoryPath().points.size()); });
    gesture.getTrajectory().addListener(&follower);

    gesture.getTrajectory().set({node(-1.0f, 0.0f, 0.0f), node(1.0f, 0.0f, 0.0f)});
    // Two nodes give one segment with 65 points. It runs straight from x = -1 to x = 1, hence the
    // length of 2.
    EXPECT_EQ(pointCountsSeen, std::vector<size_t>{65u});
    EXPECT_NEAR(gesture.getTrajectoryPath().totalLength, 2.0f, 1e-5f);

    gesture.getTrajectory().set({node(-1.0f, 0.0f, 0.0f), node(1.0f, 0.0f, 0.0f)}); // equal: nothing happens
    EXPECT_EQ(pointCountsSeen.size(), 1u);

    // An empty trajectory is allowed and must clear the path completely, with no old lengths left
    // behind.
    gesture.getTrajectory().set({});
    EXPECT_EQ(pointCountsSeen, (std::vector<size_t>{65u, 0u}));
    EXPECT_TRUE(gesture.getTrajectoryPath().cumulativeLengths.empty());
    EXPECT_EQ(gesture.getTrajectoryPath().totalLength, 0.0f);

    // The follower was declared after the gesture and is destroyed before it, so it has to be
    // taken off first.
    gesture.getTrajectory().removeListener(&follower);
}

TEST(Gesture, DryClipSetsItsDurationBeforeTellingListeners)
{
    Gesture gesture("g", 0);
    std::vector<std::string> log;
    ValueRecorder<float> duration([&](float seconds) { log.push_back("duration:" + std::to_string(seconds)); });
    gesture.getDryDuration().addListener(&duration);
    GestureRecorder listener("l", log);
    // Logs the duration as a listener reads it during the call, which shows whether it was set
    // before or after the notification.
    listener.onCall = [&] { log.push_back("seen:" + std::to_string(gesture.getDryDuration().get())); };
    gesture.addListener(&listener);

    const auto clip = quarterLevelClip(96000, 48000.0);
    gesture.setDryClip(clip);
    EXPECT_EQ(gesture.getDryClip(), clip);
    EXPECT_EQ(gesture.getDryDuration().get(), 2.0f);

    gesture.setDryClip(clip); // the same clip again: no new duration, but listeners hear of it
    gesture.setDryClip(nullptr);
    EXPECT_EQ(gesture.getDryClip(), nullptr);
    EXPECT_EQ(gesture.getDryDuration().get(), 0.0f);

    // The first clip moves the duration from 0 to 2, so the duration entry precedes the dry one.
    // The repeated clip leaves it at 2 and adds only the dry entry with what was seen. Null takes
    // it back to 0, again ahead of the listeners.
    const std::vector<std::string> expected{"duration:2.000000", "l:dry", "seen:2.000000", "l:dry", "seen:2.000000",
                                            "duration:0.000000", "l:dry", "seen:0.000000"};
    EXPECT_EQ(log, expected);
    // A count of 1 means that only the local variable still shares the clip.
    EXPECT_EQ(clip.use_count(), 1) << "the gesture must release the clip it no longer holds";

    gesture.removeListener(&listener);
    gesture.getDryDuration().removeListener(&duration);
}

TEST(Gesture, RenderedClipNotifiesOnEveryCallAndLeavesTheDrySideAlone)
{
    Gesture gesture("g", 0);
    std::vector<std::string> log;
    GestureRecorder listener("l", log);
    gesture.addListener(&listener);

    const auto render = quarterLevelClip(1000, 48000.0, 2);
    gesture.setRenderedClip(render);
    // The same pointer again still counts as a call: there is no check for equality as there is
    // for the trajectory.
    gesture.setRenderedClip(render);
    gesture.setRenderedClip(nullptr);

    EXPECT_EQ(log, (std::vector<std::string>{"l:rendered", "l:rendered", "l:rendered"}));
    EXPECT_EQ(gesture.getRenderedClip(), nullptr);
    EXPECT_EQ(gesture.getDryDuration().get(), 0.0f);
    gesture.removeListener(&listener);
}

TEST(Gesture, ListenersAreASetCalledInAscendingAddressOrder)
{
    Gesture gesture("g", 0);
    std::vector<std::string> log;
    ListenerRow row(log);
    // c is added twice but must be called once, and c goes in before a to show that the order of
    // adding does not matter. Null and the removal of a listener that was never added have no
    // effect.
    gesture.addListener(&row.c());
    gesture.addListener(&row.a());
    gesture.addListener(&row.c());
    gesture.addListener(nullptr);
    gesture.addListener(&row.b());
    gesture.removeListener(&row.b());
    GestureRecorder stranger("x", log);
    gesture.removeListener(&stranger);

    // Null replaces null here, and the listeners are told all the same.
    gesture.setRenderedClip(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:rendered", "c:rendered"}));
}

TEST(Gesture, ListenersMayChangeTheListenerSetWhileBeingNotified)
{
    Gesture gesture("g", 0);
    std::vector<std::string> log;
    ListenerRow row(log);
    gesture.addListener(&row.a());
    gesture.addListener(&row.b());
    gesture.addListener(&row.c());

    // a removes itself and c, and adds d; b still runs, c does not, and d only from the next
    // notification on.
    row.a().onCall = [&]
    {
        gesture.removeListener(&row.a());
        gesture.removeListener(&row.c());
        gesture.addListener(&row.d());
    };
    // The pass starts with a, b and c. When a returns, c has gone and is skipped, and d is left
    // out although its address lies behind the others, so the log ends with b.
    gesture.setDryClip(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:dry", "b:dry"}));

    log.clear();
    gesture.setRenderedClip(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"b:rendered", "d:rendered"}));
    gesture.removeListener(&row.b());
    gesture.removeListener(&row.d());
}

TEST(Gesture, ListenerMayDestroyTheGestureItIsTold)
{
    // Deleting a gesture from the room in response to its own notification must not let the
    // notification touch the freed gesture.
    auto gesture = std::make_unique<Gesture>("g", 0);
    std::vector<std::string> log;
    ListenerRow row(log);
    gesture->addListener(&row.a());
    gesture->addListener(&row.b());
    // Frees the gesture while its own setDryClip is still running further up the stack. b is
    // registered too, so a pass that went on would show up as a second entry.
    row.a().onCall = [&] { gesture.reset(); };

    gesture->setDryClip(quarterLevelClip(10, 48000.0));
    EXPECT_EQ(gesture, nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"a:dry"});
}

TEST(Gesture, DestructionInsideANestedNotificationEndsTheOuterOneToo)
{
    auto gesture = std::make_unique<Gesture>("g", 0);
    std::vector<std::string> log;
    ListenerRow row(log);
    gesture->addListener(&row.a());
    gesture->addListener(&row.b());
    // a answers the dry clip by installing a render; b is told of that render and deletes the
    // gesture. The outer pass must then not go on to b.
    row.a().onCall = [&]
    {
        // a also hears the render that it installs itself. The check on the last entry keeps it
        // from answering that one and recursing without end.
        if (log.back() == "a:dry")
            gesture->setRenderedClip(nullptr);
    };
    row.b().onCall = [&]
    {
        if (log.back() == "b:rendered")
            gesture.reset();
    };

    gesture->setDryClip(nullptr);
    EXPECT_EQ(gesture, nullptr);
    // The outer pass reaches a, whose answer starts an inner pass over a and b, and b deletes the
    // gesture there. An entry "b:dry" would mean that the outer pass had carried on with a dead
    // gesture.
    EXPECT_EQ(log, (std::vector<std::string>{"a:dry", "a:rendered", "b:rendered"}));
}

TEST(Gesture, WritingRenderOptionsNotifiesOnlyTheChangedSwitchesInOrder)
{
    Gesture gesture("g", 0);
    GestureRenderOptions& options = gesture.getRenderOptions();
    std::vector<std::string> log;
    // Captures the label pointer by value, since the parameter is gone by the time the callback
    // runs. The log is captured by reference and shared by all the recorders.
    auto flagRecorder = [&](const char* label) {
        return ValueRecorder<bool>([&log, label](bool v) { log.push_back(std::string(label) + (v ? "=on" : "=off")); });
    };
    auto direct = flagRecorder("direct");
    auto first = flagRecorder("first");
    auto third = flagRecorder("third");
    auto fourth = flagRecorder("fourth");
    ValueRecorder<float> doppler([&](float v) { log.push_back("doppler=" + std::to_string(static_cast<int>(v))); });
    options.direct->addListener(&direct);
    options.firstOrder->addListener(&first);
    options.thirdOrder->addListener(&third);
    options.fourthOrder->addListener(&fourth);
    options.doppler->addListener(&doppler);

    // Starts from the defaults and alters three fields: direct to off, fourth order to on and
    // doppler from 100 to 40. First and third order are watched as well but keep their values, so
    // they must stay silent.
    RenderOptions wanted;
    wanted.direct = false;
    wanted.fourthOrder = true;
    wanted.doppler = 40.0f;
    writeRenderOptions(options, wanted);

    EXPECT_EQ(log, (std::vector<std::string>{"direct=off", "fourth=on", "doppler=40"}));
    EXPECT_EQ(readRenderOptions(options), wanted);

    options.direct->removeListener(&direct);
    options.firstOrder->removeListener(&first);
    options.thirdOrder->removeListener(&third);
    options.fourthOrder->removeListener(&fourth);
    options.doppler->removeListener(&doppler);
}

// The record agrees with a new gesture on sound and colour settings, but its trajectory is empty
// where the gesture starts with one node.
TEST(GestureData, DefaultRecordHoldsANewGesturesSettingsButNoPath)
{
    const GestureData data;
    EXPECT_EQ(data.name, "");
    EXPECT_EQ(data.midiNote, 0);
    for (size_t i = 0; i < GestureData::kMixSize; ++i)
        EXPECT_EQ(data.getMix(i), 0.0f);
    EXPECT_TRUE(data.trajectory.empty());
    EXPECT_EQ(data.motion, makeDefaultMotion());
    EXPECT_EQ(data.stereoWidth, makeDefaultStereoWidth());
    EXPECT_EQ(data.soundfile, "");
    EXPECT_EQ(data.colour, "ff9e9e9e");
    EXPECT_EQ(data.trimStart, 0.0f);
    EXPECT_EQ(data.trimEnd, 1.0f);
    EXPECT_EQ(data.fadeIn, 0.0f);
    EXPECT_EQ(data.fadeOut, 0.0f);
    EXPECT_EQ(data.renderOptions, RenderOptions{});
}

TEST(GestureData, MixIsAddressedInStripOrderAndCopiesAreIndependent)
{
    GestureData data;
    const float values[] = {-6.0f, 1.5f, -2.0f, 3.0f, -12.0f}; // gain, low, mid, high, send
    for (size_t i = 0; i < GestureData::kMixSize; ++i)
        data.setMix(i, values[i]);
    // Reads the array directly, which ties the index taken by setMix to the place where the value
    // is stored.
    for (size_t i = 0; i < GestureData::kMixSize; ++i)
        EXPECT_EQ(data.mix[i], values[i]);

    // Changes a plain value and a vector in the copy. The original must keep both, so the copy may
    // not share the storage of its trajectory.
    GestureData copy = data;
    copy.setMix(0, 0.0f);
    copy.trajectory.push_back({});
    EXPECT_EQ(data.getMix(0), -6.0f);
    EXPECT_TRUE(data.trajectory.empty());
    EXPECT_FALSE(copy == data);
}
