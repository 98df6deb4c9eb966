/*
 * Checks that the gestures of an open room get binaural renders, and that the work follows the
 * room as gestures come and go. The fixture opens a room whose folder exists and gives it two
 * gestures with sound; start() then wires the synchronizer to fakes that share the fixture's
 * folders, files and queue. Tests read the jobs from the queue, and one of them completes a job by
 * hand through finish().
 */
#include "logic/synchronizers/RoomBinauralizeSynchronizer.h"

#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/rooms/loading/IClipLoader.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeAppDataDirectory.h"
#include "tests/fakes/FakeAudioFileStore.h"
#include "tests/fakes/FakeBinauralRenderQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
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

const std::string kRenderedRoomId = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";

std::shared_ptr<const AudioClip> makeRoomDry(std::size_t frames)
{
    return std::make_shared<const AudioClip>(std::vector<std::vector<float>>{std::vector<float>(frames, 0.1f)},
                                             48000.0);
}

class RoomBinauralizeSynchronizerTest : public ::testing::Test
{
protected:
    RoomBinauralizeSynchronizerTest()
    {
        rooms.folders.insert(kRenderedRoomId);
        room.getRoomId().set(kRenderedRoomId);
        addGestureWithSound("Bell", 60);
        addGestureWithSound("Drum", 62);
    }

    void addGestureWithSound(const std::string& name, int key)
    {
        room.addGesture(name, key);
        // With a synchronizer running, the gesture joins the room first and gets its clip in a
        // second step, yet the counts in the tests expect one job per gesture added.
        room.getGesture(room.getGestureCount() - 1).setDryClip(makeRoomDry(512));
    }

    std::unique_ptr<ISynchronizer> start()
    {
        Factory factory;
        // The queue is passed itself rather than wrapped in an owned fake, so it outlives the
        // synchronizer and its counts can be read after destruction.
        return factory.createRoomBinauralizeSynchronizer(
            std::make_unique<Factory>(), std::make_unique<FakeAppDataDirectory>(rooms),
            std::make_unique<FakeAudioDecoder>(files), std::make_unique<FakeAudioEncoder>(files), queue,
            ImmediateClipLoader::instance(), room);
    }

    int cancelsOf(const Gesture* gesture) const
    {
        return static_cast<int>(std::count(queue.cancelled.begin(), queue.cancelled.end(), gesture));
    }

    RoomModel room{std::make_unique<CoreJsonSerializer>()};
    FakeRoomsFolder rooms;
    FakeAudioFileStore files;
    FakeBinauralRenderQueue queue;
};

TEST_F(RoomBinauralizeSynchronizerTest, RendersEveryGestureOfTheRoom)
{
    const auto synchronizer = start();

    EXPECT_NE(queue.jobOf(&room.getGesture(0)), nullptr);
    EXPECT_NE(queue.jobOf(&room.getGesture(1)), nullptr);
    EXPECT_EQ(queue.enqueueCount, 2);
}

TEST_F(RoomBinauralizeSynchronizerTest, NewGestureGetsItsOwnSynchronizerAndSurvivorsAreNotRebuilt)
{
    const auto synchronizer = start();
    const std::size_t decodedBefore = files.decoded.size();

    addGestureWithSound("Bass", 64);

    // Two jobs from start() plus one for Bass.
    EXPECT_EQ(queue.enqueueCount, 3);
    EXPECT_EQ(files.decoded.size(), decodedBefore + 1) << "only the new gesture looks for its render";
    EXPECT_EQ(cancelsOf(&room.getGesture(0)), 1) << "a rebuilt synchronizer would cancel again on destruction";
    EXPECT_NE(queue.jobOf(&room.getGesture(0)), nullptr);

    // Each gesture has exactly one follower: one edit queues exactly one job for it.
    room.getGesture(2).getRenderOptions().doppler->set(10.0f);
    EXPECT_EQ(queue.enqueueCount, 4);
}

TEST_F(RoomBinauralizeSynchronizerTest, RemovedGestureHasItsRenderCancelledAndNothingWritten)
{
    const auto synchronizer = start();
    // Taken before the removal, because indices shift: Drum is at 1 here and at 0 afterwards. From
    // then on `removed` serves only as a key for looking up the queue.
    const Gesture* removed = &room.getGesture(0);
    const Gesture* kept = &room.getGesture(1);

    room.removeGesture(0);

    EXPECT_EQ(queue.jobOf(removed), nullptr);
    EXPECT_NE(queue.jobOf(kept), nullptr);
    EXPECT_TRUE(files.encoded.empty());
    EXPECT_TRUE(queue.finish(kept, AudioClip({std::vector<float>(8, 0.5f), std::vector<float>(8, 0.5f)}, 48000.0)));
    // Index 0 is now Drum, whose finished job has to deliver its clip to the gesture even though
    // its place in the list changed.
    EXPECT_NE(room.getGesture(0).getRenderedClip(), nullptr);
}

TEST_F(RoomBinauralizeSynchronizerTest, DestructionCancelsEveryRenderAndStopsFollowingTheRoom)
{
    auto synchronizer = start();

    synchronizer.reset();

    EXPECT_EQ(queue.size(), 0u);
    addGestureWithSound("Bass", 64);
    room.getAbsorption().set(0.7f);
    // Still the two jobs from start(): neither the new gesture nor the changed absorption queues
    // another.
    EXPECT_EQ(queue.enqueueCount, 2);
}

} // namespace
