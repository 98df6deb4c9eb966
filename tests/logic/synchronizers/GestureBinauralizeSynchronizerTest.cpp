/*
 * Checks that a gesture's rendered clip keeps matching the sound, path and room it was made from.
 * On start and on edits the synchronizer works out the render's file name, looks for that file in
 * the room's folder and queues a render if it cannot be read; the finished clip is installed,
 * written under its name and replaces the earlier file. The fixture fakes the files and the queue,
 * and a render completes when a test calls finish. File access runs at once by default, while a
 * manual loader lets two tests step between request and completion. None of this happens unless a
 * room is open.
 */
#include "logic/synchronizers/GestureBinauralizeSynchronizer.h"

#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/model/SampleData.h"
#include "core/rooms/loading/IClipLoader.h"
#include "core/rooms/names/FileNameGenerator.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeAppDataDirectory.h"
#include "tests/fakes/FakeAudioFileStore.h"
#include "tests/fakes/FakeBinauralRenderQueue.h"
#include "tests/fakes/ManualClipLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace qv::orvela::core;
using qv::orvela::test::CoreJsonSerializer;
using qv::orvela::test::FakeAppDataDirectory;
using qv::orvela::test::FakeRoomsFolder;
using qv::orvela::testing::FakeAudioDecoder;
using qv::orvela::testing::FakeAudioEncoder;
using qv::orvela::testing::FakeAudioFileStore;
using qv::orvela::testing::FakeBinauralRenderQueue;

namespace
{

// The same id registers the folder, opens the room and builds the expected paths, so the three
// have to agree.
const std::string kBinauralizedRoomId = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";

// Every sample has the same value, so reading a single one is enough to recognise the clip later.
AudioClip filledClip(std::size_t frames, float value, std::size_t channels = 1)
{
    return AudioClip(std::vector<std::vector<float>>(channels, std::vector<float>(frames, value)), 48000.0);
}

// The dry value 0.1 differs from the marks given to renders (0.25, 0.5 and 0.75), so a dry clip
// installed in place of a render would show.
std::shared_ptr<const AudioClip> makeDryClip(std::size_t frames, std::size_t channels = 1)
{
    return std::make_shared<const AudioClip>(filledClip(frames, 0.1f, channels));
}

// The first sample of the gesture's rendered clip tells which render was installed.
std::optional<float> installedMark(const Gesture& gesture)
{
    const auto& clip = gesture.getRenderedClip();
    // No clip is a normal result here, reported as nullopt so that tests can compare it directly.
    if (clip == nullptr)
        return std::nullopt;
    return clip->getChannel(0).at(0);
}

// One gesture with a sound in an open room, its render cache and a queue the test drives.
class GestureRenderFixture : public ::testing::Test
{
protected:
    // The order matters: gesture() looks up index 0, so the gesture has to be added before its
    // sound is set. The gesture refers to the sample by the stored name "a1b2.wav", while
    // "Bell.wav" is the name shown in the queue.
    GestureRenderFixture()
    {
        rooms.folders.insert(kBinauralizedRoomId);
        room.getRoomId().set(kBinauralizedRoomId);
        room.addSample(SampleData{"Bell.wav", 48000.0f, "a1b2.wav", 1});
        room.addGesture("Bell", 60);
        gesture().getSoundfile().set("a1b2.wav");
        dry = makeDryClip(1000);
        gesture().setDryClip(dry);
    }

    Gesture& gesture() { return room.getGesture(0); }

    // Takes the inputs as they stand, so a test sets up the room, the sound, the cached files and
    // clips before calling it.
    std::unique_ptr<ISynchronizer> start()
    {
        Factory factory;
        // The fixture owns its fakes and outlives the synchronizer: the shares are only lent.
        return factory.createGestureBinauralizeSynchronizer(
            gesture(), room, directory, std::shared_ptr<IAudioDecoder>(&decoder, [](auto*) {}),
            std::shared_ptr<IAudioEncoder>(&encoder, [](auto*) {}), queue, *clips);
    }

    // Recomputed from the gesture and room on each call. A test that needs the name of an earlier
    // render has to save it before making an edit.
    std::string currentName()
    {
        FileNameGenerator names;
        return names.makeRenderFileName(gesture(), room);
    }

    static std::string pathOf(const std::string& name)
    {
        return "/rooms/" + kBinauralizedRoomId + "/binauralized/" + name;
    }

    // Starts the synchronizer and completes its first render with a clip marked 0.5.
    std::unique_ptr<ISynchronizer> startWithInstalledRender()
    {
        auto synchronizer = start();
        // Succeeds if a render is waiting, so the cache must hold no readable file for the current
        // inputs. The 0.5 mark is what later checks look for.
        EXPECT_TRUE(queue.finish(&gesture(), filledClip(64, 0.5f, 2)));
        return synchronizer;
    }

    RoomModel room{std::make_unique<CoreJsonSerializer>()};
    // The directory is built on rooms, and the decoder and encoder on files, so those two are
    // declared first and destroyed last.
    FakeRoomsFolder rooms;
    FakeAppDataDirectory directory{rooms};
    FakeAudioFileStore files;
    FakeAudioDecoder decoder{files};
    FakeAudioEncoder encoder{files};
    FakeBinauralRenderQueue queue;
    // Kept so that a test can set the very same sound again, which triggers an update without
    // changing any input.
    std::shared_ptr<const AudioClip> dry;
    // Where the render files are read and written: at once unless a test reads them by hand.
    IClipLoader* clips = &ImmediateClipLoader::instance();
};

using GestureBinauralizeSynchronizerTest = GestureRenderFixture;

TEST_F(GestureBinauralizeSynchronizerTest, QueuesAMonoRenderOfTheGesturesCurrentInputsWhenNothingIsCached)
{
    // Each value differs from the model's default, so the job's fields can match only if they were
    // read from this room.
    room.getWidth().set(10.0f);
    room.getHeight().set(4.0f);
    room.getDepth().set(8.0f);
    room.getAbsorption().set(0.35f);
    gesture().getRenderOptions().thirdOrder->set(true);

    const auto synchronizer = start();

    ASSERT_EQ(files.decoded, std::vector<std::string>{pathOf(currentName())}) << "the cache is looked at first";
    const RenderJob* job = queue.jobOf(&gesture());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->dryClip, dry);
    // 1000 frames in blocks of 256 make 3.9, rounded up to 4; the 68 tail positions bring the list
    // to 72.
    EXPECT_EQ(job->positions.size(), 4u + 68u) << "ceil(1000 / 256) blocks plus the tail";
    EXPECT_TRUE(job->secondPositions.empty());
    EXPECT_EQ(job->roomWidthMetres, 10.0f);
    EXPECT_EQ(job->roomHeightMetres, 4.0f);
    EXPECT_EQ(job->roomDepthMetres, 8.0f);
    EXPECT_EQ(job->absorption, 0.35f);
    EXPECT_TRUE(job->options.thirdOrder);
    EXPECT_EQ(job->key, 60);
    EXPECT_EQ(job->label, "Bell.wav");
    // Queuing alone installs nothing; the gesture has no clip until the render is finished.
    EXPECT_EQ(installedMark(gesture()), std::nullopt);
}

TEST_F(GestureBinauralizeSynchronizerTest, StereoSoundIsQueuedWithOnePositionListPerChannel)
{
    // The width is held at 60 from beginning to end, so the two channels already sit at different
    // azimuths in the first position.
    gesture().getStereoWidth().set({{0.0f, 60.0f}, {1.0f, 60.0f}});
    gesture().setDryClip(makeDryClip(1000, 2));
    const auto synchronizer = start();

    const RenderJob* job = queue.jobOf(&gesture());
    ASSERT_NE(job, nullptr);
    // Each channel gets the full 4 + 68 positions of its own, rather than sharing one list of 72.
    EXPECT_EQ(job->positions.size(), 72u);
    EXPECT_EQ(job->secondPositions.size(), 72u);
    EXPECT_NE(job->positions.front().azimuthDeg, job->secondPositions.front().azimuthDeg);
}

TEST_F(GestureBinauralizeSynchronizerTest, FinishedRenderIsWrittenUnderItsNameAndInstalled)
{
    const auto synchronizer = startWithInstalledRender();

    const std::string path = pathOf(currentName());
    ASSERT_EQ(files.files.count(path), 1u);
    EXPECT_EQ(files.files.at(path).getChannel(0).at(0), 0.5f);
    EXPECT_EQ(installedMark(gesture()), 0.5f);
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_TRUE(rooms.deletedRenders.empty()) << "there was no earlier render to delete";
}

TEST_F(GestureBinauralizeSynchronizerTest, CachedRenderIsDecodedAndInstalledWithoutRendering)
{
    // Stored before the start, under the name the synchronizer will derive from the same inputs.
    // The 0.25 mark tells the cached clip from a rendered one.
    files.files.insert_or_assign(pathOf(currentName()), filledClip(64, 0.25f, 2));

    const auto synchronizer = start();

    EXPECT_EQ(queue.enqueueCount, 0);
    EXPECT_EQ(installedMark(gesture()), 0.25f);
}

// A render of half an hour of sound is hundreds of megabytes: it is read away from the message
// thread, and an edit made before it is in drops it for the render the edit asks for.
TEST_F(GestureBinauralizeSynchronizerTest, TheCachedRenderIsReadInTheBackgroundAndAnEditMeanwhileDropsIt)
{
    qv::orvela::test::ManualClipLoader background;
    // Has to be set before start(), which hands the loader over. The loader is declared ahead of
    // the synchronizer and so outlives it.
    clips = &background;
    const std::string cached = pathOf(currentName());
    files.files.insert_or_assign(cached, filledClip(64, 0.25f, 2));

    auto synchronizer = start();
    EXPECT_TRUE(files.decoded.empty()) << "nothing is read on the message thread";
    EXPECT_EQ(installedMark(gesture()), std::nullopt);
    background.runAll();
    EXPECT_EQ(installedMark(gesture()), 0.25f);
    EXPECT_EQ(queue.enqueueCount, 0);

    synchronizer.reset();
    // Without this the clip from the first half would still be installed, and the nullopt expected
    // below could not show that the late read was dropped.
    gesture().setRenderedClip(nullptr);
    files.decoded.clear();
    synchronizer = start();
    room.getAbsorption().set(0.8f); // before the cached render is in
    background.runAll();
    EXPECT_EQ(installedMark(gesture()), std::nullopt) << "the render of the old inputs is not installed";
    // One decode, for the new name: the edit looks for its own cached file first, finds none and
    // goes on to queue a render.
    EXPECT_EQ(files.decoded, std::vector<std::string>{pathOf(currentName())}) << "the old read was dropped unrun";
    EXPECT_NE(queue.jobOf(&gesture()), nullptr) << "the new inputs are rendered";
}

// Writing a long render takes seconds: the clip plays at once and its file is written in the
// background, to its end even when the gesture moves on meanwhile (an undo finds it there).
TEST_F(GestureBinauralizeSynchronizerTest, AFinishedRenderPlaysAtOnceAndIsWrittenInTheBackground)
{
    qv::orvela::test::ManualClipLoader background;
    clips = &background;
    const auto synchronizer = start();
    // The cache lookup itself waits in the loader, so no render is queued until it has run and
    // found no file.
    background.runAll(); // nothing cached: a render is queued
    // Saved now because the absorption change below gives currentName() a different result, while
    // the pending write must still go to this name.
    const std::string path = pathOf(currentName());
    ASSERT_TRUE(queue.finish(&gesture(), filledClip(64, 0.5f, 2)));

    EXPECT_EQ(installedMark(gesture()), 0.5f);
    EXPECT_EQ(files.files.count(path), 0u) << "not written on the message thread";
    room.getAbsorption().set(0.8f);
    background.runAll();
    ASSERT_EQ(files.files.count(path), 1u);
    EXPECT_EQ(files.files.at(path).getChannel(0).at(0), 0.5f);
}

// A file that exists but cannot be decoded is treated like a missing one. The new render goes to
// the same path, so the bad file does not stay in the cache.
TEST_F(GestureBinauralizeSynchronizerTest, DamagedCachedFileIsRenderedAgainAndOverwritten)
{
    const std::string path = pathOf(currentName());
    files.files.insert_or_assign(path, filledClip(64, 0.25f, 2));
    files.damaged.insert(path);

    const auto synchronizer = startWithInstalledRender();

    EXPECT_EQ(queue.enqueueCount, 1);
    EXPECT_EQ(files.damaged.count(path), 0u);
    EXPECT_EQ(files.files.at(path).getChannel(0).at(0), 0.5f);
}

struct EditCase
{
    const char* edit;
    std::function<void(Gesture&, RoomModel&)> apply;
    // True for edits that change the samples of the render, false for those that leave its sound
    // as it is.
    bool rendersAgain;
};

// Prints a case by its name in test output.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.edit;
}

class GestureBinauralizeSynchronizerEdits : public GestureRenderFixture, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(GestureBinauralizeSynchronizerEdits, OnlyEditsOfTheRendersInputsQueueANewRender)
{
    const auto synchronizer = startWithInstalledRender();
    // The first render has already raised both counters, so the edit is judged by their growth.
    const int queuedBefore = queue.enqueueCount;
    const std::size_t decodedBefore = files.decoded.size();

    GetParam().apply(gesture(), room);

    // Comparing for equality tests both directions: an input must queue a render, and any other
    // edit must not.
    EXPECT_EQ(queue.enqueueCount > queuedBefore, GetParam().rendersAgain);
    // A new render is preceded by a look for its cached file, so the decode count grows in exactly
    // the same cases.
    EXPECT_EQ(files.decoded.size() > decodedBefore, GetParam().rendersAgain);
    EXPECT_EQ(installedMark(gesture()), 0.5f) << "the installed clip plays until its replacement is done";
}

// Damping, scattering, decay and master gain are sent to the engine as live settings, so they
// leave the render alone. Of the room's values, just the three dimensions and the absorption count
// as inputs.
INSTANTIATE_TEST_SUITE_P(
    GestureBinauralizeSynchronizer, GestureBinauralizeSynchronizerEdits,
    ::testing::Values(
        EditCase{"Path",
                 [](Gesture& g, RoomModel&)
                 {
                     // Edits a copy and sets it back as a whole, because it is the set that tells
                     // listeners about the change.
                     auto nodes = g.getTrajectory().get();
                     nodes.front().position.x += 0.25f;
                     g.getTrajectory().set(nodes);
                 },
                 true},
        EditCase{"Motion",
                 [](Gesture& g, RoomModel&) {
                     g.getMotion().set({{0.0f, 0.0f}, {1.0f, 0.5f}});
                 },
                 true},
        EditCase{"StereoWidth",
                 [](Gesture& g, RoomModel&) {
                     g.getStereoWidth().set({{0.0f, 30.0f}, {1.0f, 0.0f}});
                 },
                 true},
        EditCase{"DirectSound", [](Gesture& g, RoomModel&) { g.getRenderOptions().direct->set(false); }, true},
        EditCase{"FourthOrder", [](Gesture& g, RoomModel&) { g.getRenderOptions().fourthOrder->set(true); }, true},
        EditCase{"Doppler", [](Gesture& g, RoomModel&) { g.getRenderOptions().doppler->set(40.0f); }, true},
        EditCase{"RoomWidth", [](Gesture&, RoomModel& r) { r.getWidth().set(20.0f); }, true},
        EditCase{"RoomHeight", [](Gesture&, RoomModel& r) { r.getHeight().set(5.0f); }, true},
        EditCase{"RoomDepth", [](Gesture&, RoomModel& r) { r.getDepth().set(7.0f); }, true},
        EditCase{"Absorption", [](Gesture&, RoomModel& r) { r.getAbsorption().set(0.6f); }, true},
        EditCase{"HfDamping", [](Gesture&, RoomModel& r) { r.getHfDamping().set(0.9f); }, false},
        EditCase{"Scattering", [](Gesture&, RoomModel& r) { r.getScattering().set(0.1f); }, false},
        EditCase{"Rt60", [](Gesture&, RoomModel& r) { r.getRt60().set(3.0f); }, false},
        EditCase{"MasterGain", [](Gesture&, RoomModel& r) { r.getMasterGain().set(-6.0f); }, false},
        EditCase{"Key", [](Gesture& g, RoomModel&) { g.getKey().set(61); }, false},
        EditCase{"MixGain", [](Gesture& g, RoomModel&) { g.getMix().gain->set(-3.0f); }, false}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.edit); });

TEST_F(GestureBinauralizeSynchronizerTest, EditUndoneBeforeItsRenderFinishedKeepsTheInstalledClip)
{
    const auto synchronizer = startWithInstalledRender();
    const auto installed = gesture().getRenderedClip();

    room.getAbsorption().set(0.6f);
    ASSERT_NE(queue.jobOf(&gesture()), nullptr);
    const std::size_t decodedBefore = files.decoded.size();

    // 0.2 is the model's default, with which the installed clip was rendered, so the wanted name
    // is the installed one again.
    room.getAbsorption().set(0.2f);

    EXPECT_EQ(queue.jobOf(&gesture()), nullptr) << "the render of the abandoned edit is cancelled";
    // The first render and the abandoned one; going back queues no third.
    EXPECT_EQ(queue.enqueueCount, 2);
    EXPECT_EQ(files.decoded.size(), decodedBefore) << "the installed clip is the wanted one";
    EXPECT_EQ(gesture().getRenderedClip(), installed);
}

TEST_F(GestureBinauralizeSynchronizerTest, ChangeThatKeepsThePendingNameQueuesNoSecondJob)
{
    const auto synchronizer = start();
    ASSERT_EQ(queue.enqueueCount, 1);
    const std::size_t cancelsBefore = queue.cancelled.size();

    // Causes an update whose render name equals the pending one. The waiting job has to stay as it
    // is, since cancelling and queuing it again would throw away its progress.
    gesture().setDryClip(dry); // the same sound again

    EXPECT_EQ(queue.enqueueCount, 1);
    EXPECT_EQ(queue.cancelled.size(), cancelsBefore);
    EXPECT_NE(queue.jobOf(&gesture()), nullptr);
}

TEST_F(GestureBinauralizeSynchronizerTest, ResultOfAnEditOverwrittenMeanwhileNeverArrives)
{
    const auto synchronizer = start();
    room.getAbsorption().set(0.6f); // the first render is now stale

    // The queue holds one job for the gesture: the edit replaces the stale render instead of
    // lining up behind it.
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.jobOf(&gesture())->absorption, 0.6f);
    ASSERT_TRUE(queue.finish(&gesture(), filledClip(64, 0.75f, 2)));
    EXPECT_EQ(installedMark(gesture()), 0.75f);
    EXPECT_EQ(files.files.count(pathOf(currentName())), 1u);
}

TEST_F(GestureBinauralizeSynchronizerTest, RemovedSoundDropsRenderAndClipAndItsReturnReusesTheCachedFile)
{
    const auto synchronizer = startWithInstalledRender();

    gesture().setDryClip(nullptr);

    EXPECT_EQ(gesture().getRenderedClip(), nullptr);
    EXPECT_EQ(queue.cancelled.back(), &gesture());

    // Removing the sound took away the clip but left its file, so the same inputs lead back to the
    // same name and the count stays at the one original render.
    gesture().setDryClip(dry);

    EXPECT_EQ(queue.enqueueCount, 1) << "the file rendered before is found again";
    EXPECT_EQ(installedMark(gesture()), 0.5f);
}

TEST_F(GestureBinauralizeSynchronizerTest, EmptySoundCountsAsNoSound)
{
    // The clip is not null but has a channel without samples, so a null check alone would not be
    // enough. Not even the cache is looked at.
    gesture().setDryClip(std::make_shared<const AudioClip>(filledClip(0, 0.0f)));
    const auto synchronizer = start();

    EXPECT_EQ(queue.enqueueCount, 0);
    EXPECT_TRUE(files.decoded.empty());
}

TEST_F(GestureBinauralizeSynchronizerTest, NewRenderReplacesThePreviousRenderFile)
{
    const auto synchronizer = startWithInstalledRender();
    // Saved before the edit, since it is this earlier file that must be deleted once its
    // replacement is done.
    const std::string firstName = currentName();

    room.getAbsorption().set(0.6f);
    ASSERT_TRUE(queue.finish(&gesture(), filledClip(64, 0.75f, 2)));

    ASSERT_EQ(rooms.deletedRenders.size(), 1u);
    EXPECT_EQ(rooms.deletedRenders[0], std::make_pair(kBinauralizedRoomId, firstName));
    EXPECT_EQ(installedMark(gesture()), 0.75f);
}

TEST_F(GestureBinauralizeSynchronizerTest, RenderWithoutResultLeavesNoClipAndIsTriedAgainOnTheNextUpdate)
{
    const auto synchronizer = startWithInstalledRender();
    const std::string firstName = currentName();
    room.getAbsorption().set(0.6f);
    const std::size_t writesBefore = files.encoded.size();

    // A nullopt stands for a render that ended without a clip. The old clip and its file go as
    // well, as they belong to inputs the gesture no longer has, and nothing is written.
    ASSERT_TRUE(queue.finish(&gesture(), std::nullopt));

    EXPECT_EQ(gesture().getRenderedClip(), nullptr);
    EXPECT_EQ(files.encoded.size(), writesBefore);
    ASSERT_EQ(rooms.deletedRenders.size(), 1u);
    EXPECT_EQ(rooms.deletedRenders[0].second, firstName);

    // With nothing installed and nothing pending, setting the same sound is enough to ask for the
    // missing render again.
    gesture().setDryClip(dry);
    EXPECT_NE(queue.jobOf(&gesture()), nullptr);
}

TEST_F(GestureBinauralizeSynchronizerTest, FailedWriteStillInstallsTheClip)
{
    // The encoder is still asked once, but no file results. Playback does not depend on the write,
    // so the clip is installed regardless.
    files.failWrites = true;
    const auto synchronizer = startWithInstalledRender();

    EXPECT_EQ(files.encoded.size(), 1u);
    EXPECT_TRUE(files.files.empty());
    EXPECT_EQ(installedMark(gesture()), 0.5f);
}

TEST_F(GestureBinauralizeSynchronizerTest, WithoutAnOpenRoomNothingIsLoadedQueuedOrCleared)
{
    room.getRoomId().set(std::nullopt);
    gesture().setRenderedClip(std::make_shared<const AudioClip>(filledClip(64, 0.5f, 2)));
    const auto synchronizer = start();

    // With a room open this would cancel the render and clear the clip. Here the clip set by hand
    // has to survive.
    gesture().setDryClip(nullptr);

    EXPECT_EQ(queue.enqueueCount, 0);
    EXPECT_TRUE(queue.cancelled.empty());
    EXPECT_TRUE(files.decoded.empty());
    EXPECT_EQ(installedMark(gesture()), 0.5f);
}

// The key names the render but changes no sample of it. Kept under the old key's name, the clip's
// file was deleted by the gesture's next render, and by then that name may be another gesture's:
// a copy put on the old key has exactly that name.
TEST_F(GestureBinauralizeSynchronizerTest, KeyChangeKeepsTheInstalledClipUnderTheNewKeysName)
{
    const auto synchronizer = startWithInstalledRender();
    const std::string oldKeysName = currentName();
    const auto installed = gesture().getRenderedClip();
    const std::size_t decodedBefore = files.decoded.size();

    gesture().getKey().set(61);

    EXPECT_EQ(gesture().getRenderedClip(), installed);
    EXPECT_EQ(files.decoded.size(), decodedBefore) << "nothing is read again";
    EXPECT_EQ(queue.enqueueCount, 1);
    EXPECT_TRUE(rooms.deletedRenders.empty()) << "the key change itself moves the files";
    const std::string newKeysName = currentName();
    // Forces an update with unchanged inputs. Had the synchronizer still recorded the clip under
    // the old key, the names would differ and it would go looking for a file.
    gesture().setDryClip(dry);
    EXPECT_EQ(files.decoded.size(), decodedBefore) << "the installed clip is known as the new key's render";

    room.getAbsorption().set(0.6f);
    ASSERT_TRUE(queue.finish(&gesture(), filledClip(64, 0.75f, 2)));
    ASSERT_EQ(rooms.deletedRenders.size(), 1u);
    // The file deleted as the previous render is the one under the new key, so a file another
    // gesture keeps under the old key is left alone.
    EXPECT_EQ(rooms.deletedRenders[0].second, newKeysName);
    EXPECT_NE(rooms.deletedRenders[0].second, oldKeysName);
}

// A render on its way was named after the old key: it is made again under the new one, and the
// queue shows the new key.
TEST_F(GestureBinauralizeSynchronizerTest, KeyChangeDuringARenderRendersUnderTheNewKey)
{
    const auto synchronizer = start();
    ASSERT_EQ(queue.enqueueCount, 1);

    gesture().getKey().set(61);

    ASSERT_NE(queue.jobOf(&gesture()), nullptr);
    // One job under each key: the render for key 60 is replaced by one for key 61, and its result
    // is stored under the new name.
    EXPECT_EQ(queue.enqueueCount, 2);
    EXPECT_EQ(queue.jobOf(&gesture())->key, 61);
    ASSERT_TRUE(queue.finish(&gesture(), filledClip(64, 0.5f, 2)));
    EXPECT_EQ(files.files.count(pathOf(currentName())), 1u);
    EXPECT_EQ(installedMark(gesture()), 0.5f);
}

TEST_F(GestureBinauralizeSynchronizerTest, DestroyingCancelsTheRenderAndStopsListening)
{
    auto synchronizer = start();
    ASSERT_EQ(queue.size(), 1u);

    synchronizer.reset();

    EXPECT_EQ(queue.size(), 0u) << "no result can reach the destroyed synchronizer";
    // The gesture and room outlive the synchronizer. These edits would normally queue renders, so
    // a count still at 1 shows that it stopped listening.
    room.getAbsorption().set(0.6f);
    gesture().setDryClip(makeDryClip(500));
    EXPECT_EQ(queue.enqueueCount, 1);
    EXPECT_TRUE(files.encoded.empty());
}

} // namespace
