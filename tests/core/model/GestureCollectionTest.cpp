/*
 * Checks the gesture list together with its selection, its listeners, the mapper to and from plain
 * data, and the sample pool. Most list tests share a fixture with three gestures and a recorder
 * that notes what a listener sees during a change. Comparing those notes with the state after the
 * call shows the order the collection keeps: the list changes, the listeners run, and then a new
 * selection is chosen where one is needed.
 */
#include "core/model/GestureCollection.h"
#include "core/model/GestureMapper.h"
#include "core/model/OutOfRangeException.h"
#include "core/model/SamplePool.h"
#include "core/units/ProgramConstants.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qv::orvela::core;

namespace
{

// Records, for every change, the gesture count and the selection as the listener saw them.
class CollectionRecorder : public IGestureCollection::Listener
{
public:
    // Construction does not subscribe; the test adds the recorder and must remove it before it is
    // destroyed.
    explicit CollectionRecorder(IGestureCollection& c) : collection(c) {}

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override
    {
        counts.push_back(gestures.size());
        // Read during the call on purpose: the selection may still change once the listeners have
        // returned.
        selections.push_back(collection.getSelection().get());
        // Lets a test act from inside the notification, after the state has been noted.
        if (onChange)
            onChange();
    }

    IGestureCollection& collection;
    std::vector<std::size_t> counts;
    std::vector<std::optional<std::uint64_t>> selections;
    std::function<void()> onChange;
};

// Starts with keys 1, 2 and 3 at indices 0 to 2. The recorder subscribes after the gestures are
// added, so its lists hold just the changes made by the test itself.
class ThreeGestures : public ::testing::Test
{
protected:
    ThreeGestures()
    {
        collection.addGesture("a", 1);
        collection.addGesture("b", 2);
        collection.addGesture("c", 3);
        collection.addListener(&listener);
    }
    ~ThreeGestures() override { collection.removeListener(&listener); }

    // Must be declared before the recorder, which is initialised with a reference to it.
    GestureCollection collection;
    CollectionRecorder listener{collection};
};

// Builds gestures with keys 0 to count - 1 and leaves their colour unset.
std::vector<std::unique_ptr<Gesture>> defaultColouredGestures(int count)
{
    std::vector<std::unique_ptr<Gesture>> gestures;
    for (int key = 0; key < count; ++key)
        gestures.push_back(std::make_unique<Gesture>("g", key));
    return gestures;
}

} // namespace

TEST_F(ThreeGestures, RemovingTheSelectedLastGestureSelectsTheFirstAfterTheListenersRan)
{
    collection.getSelection().set(std::uint64_t{2});
    collection.removeGesture(2);
    ASSERT_EQ(listener.selections.size(), 1u);
    // Index 2 no longer exists in a list of two, so the listeners see no selection; index 0 is
    // selected after they return.
    EXPECT_EQ(listener.selections[0], std::nullopt);
    EXPECT_EQ(collection.getSelection().get(), std::optional<std::uint64_t>(0));
}

TEST_F(ThreeGestures, RemovingAGestureInFrontKeepsTheSelectedIndex)
{
    // The selection is a position, not a gesture: index 1 meant "b" before the removal and means
    // "c" afterwards.
    collection.getSelection().set(std::uint64_t{1});
    collection.removeGesture(0);
    EXPECT_EQ(listener.selections.at(0), std::optional<std::uint64_t>(1));
    EXPECT_EQ(collection.getSelection().get(), std::optional<std::uint64_t>(1));
    EXPECT_EQ(collection.getGesture(1).getName().get(), "c");
}

TEST_F(ThreeGestures, EmptyingTheListEmptiesTheSelection)
{
    collection.setGestures({});
    EXPECT_EQ(collection.getCount(), 0u);
    EXPECT_EQ(collection.getSelection().get(), std::nullopt);
    EXPECT_EQ(listener.counts, (std::vector<std::size_t>{0}));
}

TEST_F(ThreeGestures, ARemovedGestureOutlivesTheListenersCall)
{
    // A listener that unsubscribes from the removed gesture's values must find them alive.
    struct KeyWatcher : IValue<int>::Listener
    {
        void valueChanged(int) override {}
    } watcher;
    // Held as a pointer because index 1 refers to "c" once "b" is gone. It may be used until
    // removeGesture returns.
    Gesture* removed = &collection.getGesture(1);
    removed->getKey().addListener(&watcher);
    listener.onChange = [&] { removed->getKey().removeListener(&watcher); };
    collection.removeGesture(1);
    EXPECT_EQ(collection.getKeys(), (std::vector<int>{1, 3}));
}

TEST_F(ThreeGestures, RefusedOperationsChangeNothingAndNotifyNobody)
{
    // Index 3 is one past the end. The duplicates below fail for other reasons: key 2 already
    // belongs to "b", and 128 and -1 lie just outside the MIDI range 0 to 127.
    collection.removeGesture(3);
    collection.duplicateGesture(3, "copy", 10);
    collection.duplicateGesture(0, "copy", 2);
    collection.duplicateGesture(0, "copy", 128);
    collection.duplicateGesture(0, "copy", -1);
    EXPECT_TRUE(listener.counts.empty());
    EXPECT_EQ(collection.getCount(), 3u);
    try
    {
        // Unlike removing and duplicating, which ignore a bad index, access throws, as there is no
        // gesture to return.
        collection.getGesture(3);
        FAIL() << "no exception";
    }
    catch (const OutOfRangeException& e)
    {
        EXPECT_STREQ(e.what(), "gesture index out of range");
    }
}

TEST_F(ThreeGestures, DuplicateCopiesEveryValueButNotTheClips)
{
    // The list holds its gestures by unique_ptr, so this reference stays valid when the list
    // grows.
    Gesture& source = collection.getGesture(0);
    source.getMix().send->set(-9.0f);
    source.getTrajectory().set({TrajectoryNode{{0.5f, 0.1f, 0.2f}, {}, {}, true, false}});
    source.getSoundfile().set("s.wav");
    source.getTrim().fadeOut->set(0.25f);
    source.getRenderOptions().doppler->set(30.0f);
    source.setDryClip(std::make_shared<const AudioClip>(std::vector<std::vector<float>>{{0.0f}}, 48000.0));

    collection.duplicateGesture(0, "copy", 10);
    ASSERT_EQ(collection.getCount(), 4u);
    GestureMapper mapper;
    // Comparing whole GestureData objects covers all the mapped values at once; just the name and
    // the note are expected to differ.
    GestureData expected = mapper.toData(source);
    expected.name = "copy";
    expected.midiNote = 10;
    EXPECT_EQ(mapper.toData(collection.getGesture(3)), expected);
    EXPECT_EQ(collection.getGesture(3).getDryClip(), nullptr);
}

TEST_F(ThreeGestures, ListenersChangedDuringACallTakeEffectFromTheNextChange)
{
    // Lives in the test body and dies before the fixture's collection, so it has to be removed at
    // the end.
    CollectionRecorder late(collection);
    listener.onChange = [&] { collection.addListener(&late); };
    collection.addGesture("d", 4);
    EXPECT_TRUE(late.counts.empty());
    // Stops the hook from adding the late recorder again. That recorder misses the change to 4
    // gestures, during which it was added, and first sees the one to 5.
    listener.onChange = nullptr;
    collection.addGesture("e", 5);
    EXPECT_EQ(late.counts, (std::vector<std::size_t>{5}));
    collection.removeListener(&late);
}

TEST(GestureCollection, TheFirstGestureIsSelectedAfterTheListenersRan)
{
    GestureCollection collection;
    CollectionRecorder listener(collection);
    collection.addListener(&listener);
    // Adding the same listener twice must count once: a single change leaves one entry, and one
    // removal is enough at the end.
    collection.addListener(&listener);
    collection.addGesture("a", 60);
    EXPECT_EQ(listener.selections, (std::vector<std::optional<std::uint64_t>>{std::nullopt}));
    EXPECT_EQ(collection.getSelection().get(), std::optional<std::uint64_t>(0));
    collection.removeListener(&listener);
}

TEST(GestureCollection, ANewGestureGetsTheLeastUsedDisplayedColour)
{
    GestureCollection collection;
    // Passing in ready-made gestures keeps addGesture's own choice of colour out of the setup.
    collection.setGestures(defaultColouredGestures(12));
    collection.addGesture("new", 12);
    EXPECT_EQ(collection.getGesture(12).getColour().get(), kGesturePalette[1]);
}

TEST(GestureMapper, MakesGesturesThatMapBackToTheSameData)
{
    GestureData data;
    // The numbers within the mix and the trajectory all differ, so two values swapped by the
    // mapper would show up.
    data.name = "n";
    data.midiNote = 42;
    data.mix = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    data.trajectory = {TrajectoryNode{{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f}, false, true}};
    data.motion = {{0.0f, 0.0f}, {0.5f, 0.9f}, {1.0f, 1.0f}};
    data.stereoWidth = {{0.0f, 30.0f}, {1.0f, -30.0f}};
    data.soundfile = "x.wav";
    data.colour = "ffba68c8";
    data.trimStart = 0.1f;
    data.trimEnd = 0.9f;
    data.fadeIn = 0.05f;
    data.fadeOut = 0.15f;
    data.renderOptions = {false, true, false, true, true, 12.5f};
    GestureMapper mapper;
    EXPECT_EQ(mapper.toData(*mapper.fromData(data)), data);

    GestureData empty;
    // Cleared explicitly so that the mapper meets empty curves, which it must replace with the
    // defaults.
    empty.motion.clear();
    empty.stereoWidth.clear();
    const GestureData defaults = mapper.toData(*mapper.fromData(empty));
    EXPECT_EQ(defaults.trajectory, makeDefaultTrajectory());
    EXPECT_EQ(defaults.motion, makeDefaultMotion());
    EXPECT_EQ(defaults.stereoWidth, makeDefaultStereoWidth());
}

TEST(SamplePool, KeysEntriesByUuidAndKeepsTheFirst)
{
    SamplePool pool;
    pool.addSample({"first", 48000.0f, "a.wav", 2});
    // Same uuid as the entry before, so it is dropped: the name stays "first" and the sample stays
    // stereo.
    pool.addSample({"second", 44100.0f, "a.wav", 1});
    pool.addSample({"mono", 48000.0f, "b.wav", 1});
    ASSERT_EQ(pool.getSamples().size(), 2u);
    EXPECT_EQ(pool.findSample("a.wav")->name, "first");
    EXPECT_TRUE(pool.isStereo("a.wav"));
    EXPECT_FALSE(pool.isStereo("b.wav"));
    // The lookup is case-sensitive, and an unknown uuid gives 0 channels instead of an error.
    EXPECT_EQ(pool.getChannelCount("A.wav"), 0);
    EXPECT_FALSE(pool.isStereo("missing"));
    EXPECT_EQ(pool.findSample("missing"), nullptr);

    pool.removeSample("missing");
    EXPECT_EQ(pool.getSamples().size(), 2u);
    pool.removeSample("a.wav");
    ASSERT_EQ(pool.getSamples().size(), 1u);
    EXPECT_EQ(pool.getSamples()[0].uuid, "b.wav");
    // Handing the pool its own list back must not lose the entry, even if the argument refers to
    // the stored samples.
    pool.setSamples(pool.getSamples());
    EXPECT_EQ(pool.getSamples().size(), 1u);
}
