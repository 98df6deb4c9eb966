/*
 * Checks that a player pool stays bound to a room's gestures, from the creation of the
 * synchronizer through later changes to the list and to gesture keys. The fixture fills a room
 * with two gestures, and each test creates the synchronizer itself through start(), so it can
 * prepare the pool or the room first. What reaches the pool is read back from its log; tests
 * interested in later changes clear that log after start(), because creation already binds.
 */
#include "logic/synchronizers/GesturePoolSynchronizer.h"

#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeSamplePlayerPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qv::orvela::core;
using qv::orvela::test::CoreJsonSerializer;
using qv::orvela::testing::FakeSamplePlayerPool;

namespace
{

using Log = std::vector<std::string>;

class GesturePool : public ::testing::Test
{
protected:
    GesturePool()
    {
        room.addGesture("Bell", 60);
        room.addGesture("Drum", 62);
    }

    std::unique_ptr<ISynchronizer> start()
    {
        Factory factory;
        auto synchronizer = factory.createGesturePoolSynchronizer(room, pool);
        return synchronizer;
    }

    RoomModel room{std::make_unique<CoreJsonSerializer>()};
    FakeSamplePlayerPool pool;
};

TEST_F(GesturePool, BindsTheRoomsGesturesInCollectionOrderAndDropsStrayBindings)
{
    // This gesture is never added to the room, so the synchronizer can learn of it only from the
    // pool. Its unbinding must come before the first new binding.
    Gesture stray("Stray", 10);
    pool.bind(stray);
    pool.log.clear();

    const auto synchronizer = start();

    EXPECT_EQ(pool.log, (Log{"unbind Stray", "bind Bell 60", "bind Drum 62"}));
}

TEST_F(GesturePool, AddingBindsAndRemovingUnbindsWhileTheGestureStillExists)
{
    const auto synchronizer = start();
    pool.log.clear();

    room.addGesture("Bass", 64);
    room.removeGesture(0);

    EXPECT_EQ(pool.log, (Log{"bind Bass 64", "unbind Bell"}));
    ASSERT_EQ(pool.bound.size(), 2u);
    // With Bell gone, Drum moves to index 0 and Bass to 1. The log shows no rebinding, so a
    // gesture must keep its address when the list shifts.
    EXPECT_EQ(pool.bound[0], &room.getGesture(0));
    EXPECT_EQ(pool.bound[1], &room.getGesture(1));
}

TEST_F(GesturePool, KeyChangeMovesTheGestureToThePlayerOfItsNewKey)
{
    const auto synchronizer = start();
    room.addGesture("Bass", 64); // rebuilds every key listener
    pool.log.clear();

    room.getGesture(0).getKey().set(65);
    room.getGesture(2).getKey().set(66);

    EXPECT_EQ(pool.log, (Log{"unbind Bell", "bind Bell 65", "unbind Bass", "bind Bass 66"}))
        << "one listener per gesture, however often the list changed";
}

TEST_F(GesturePool, GesturesSharingAKeyAreBothBound)
{
    room.getGesture(1).getKey().set(60);
    const auto synchronizer = start();

    EXPECT_EQ(pool.log, (Log{"bind Bell 60", "bind Drum 60"}));
}

TEST_F(GesturePool, EmptiedRoomUnbindsEveryGesture)
{
    const auto synchronizer = start();
    pool.log.clear();

    room.reset();

    EXPECT_EQ(pool.log, (Log{"unbind Bell", "unbind Drum"}));
    EXPECT_TRUE(pool.bound.empty());
}

TEST_F(GesturePool, DestructionUnbindsNothingAndStopsFollowing)
{
    auto synchronizer = start();
    pool.log.clear();

    synchronizer.reset();
    // Either of these two changes would reach the log if a listener were still registered.
    room.getGesture(0).getKey().set(70);
    room.addGesture("Bass", 64);

    EXPECT_TRUE(pool.log.empty());
    EXPECT_EQ(pool.bound.size(), 2u) << "the bindings end with the mixer";
}

} // namespace
