// The synchronizers that keep the engine's room-wide settings on the room: reverb size, reverb
// acoustics, master gain and the room-in-use mute, including their retry of commands the
// engine's full command ring dropped.
#include "logic/synchronizers/MasterGainSynchronizer.h"
#include "logic/synchronizers/ReverbAcousticsSynchronizer.h"
#include "logic/synchronizers/ReverbDimensionsSynchronizer.h"
#include "logic/synchronizers/RoomInUseMuteSynchronizer.h"

#include "core/model/RoomModel.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeEngineControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace qv::orvela::core;
using qv::orvela::test::CoreJsonSerializer;
using qv::orvela::test::FakeClock;
using qv::orvela::testing::FakeEngineControls;

namespace
{

using Posts = std::vector<std::string>;

// The room model and the engine behind the processor's four follower synchronizers.
class EngineFollowers : public ::testing::Test
{
public:
    // The clock goes to the synchronizer, and the fixture keeps a raw pointer to drive it. That
    // pointer dangles once the synchronizer is gone, so a test then looks at clockDestroyed
    // instead. Each call repoints clock to the newest one.
    std::unique_ptr<IClock> makeClock()
    {
        auto owned = std::make_unique<FakeClock>(&clockDestroyed);
        clock = owned.get();
        return owned;
    }

    // The synchronizer gets the model's own values rather than a snapshot, which is how a later
    // set on the room reaches the engine. Room and engine are fixture members, so they outlive a
    // synchronizer held in a test body.
    std::unique_ptr<ISynchronizer> startDimensions()
    {
        Factory factory;
        return factory.createReverbDimensionsSynchronizer(room.getWidth(), room.getHeight(), room.getDepth(), engine,
                                                          makeClock());
    }

    std::unique_ptr<ISynchronizer> startAcoustics()
    {
        Factory factory;
        return factory.createReverbAcousticsSynchronizer(room.getAbsorption(), room.getHfDamping(),
                                                         room.getScattering(), room.getRt60(), engine, makeClock());
    }

    std::unique_ptr<ISynchronizer> startMasterGain()
    {
        Factory factory;
        return factory.createMasterGainSynchronizer(room.getMasterGain(), engine, makeClock());
    }

    std::unique_ptr<ISynchronizer> startMute()
    {
        Factory factory;
        return factory.createRoomInUseMuteSynchronizer(roomInUse, engine, makeClock());
    }

    // A fresh model supplies the starting numbers the tests expect, such as 12 for each dimension
    // and 0.2 for absorption. Changing a default there changes the expected posts here.
    RoomModel room{std::make_unique<CoreJsonSerializer>()};
    // Passed in separately because being in use elsewhere is not one of the room model's settings.
    Value<bool> roomInUse{false};
    FakeEngineControls engine;
    FakeClock* clock = nullptr;
    bool clockDestroyed = false;
};

using ReverbDimensionsSynchronizer = EngineFollowers;
using ReverbAcousticsSynchronizer = EngineFollowers;
using MasterGainSynchronizer = EngineFollowers;
using RoomInUseMuteSynchronizer = EngineFollowers;
using EngineFollowerRetry = EngineFollowers;

// The suite name is an alias of EngineFollowers, so the tests share one fixture type yet are
// reported per synchronizer.
TEST_F(ReverbDimensionsSynchronizer, SendsTheRoomSizeAtStartAndAllThreeOnAnyChange)
{
    const auto synchronizer = startDimensions();
    EXPECT_EQ(engine.taken, (Posts{"width 12", "height 12", "depth 12"}));

    // Forgetting the starting posts lets the next comparison cover just what the change causes.
    // Comparing whole lists also catches extra posts and a different order.
    engine.taken.clear();
    room.getHeight().set(3.5f);

    EXPECT_EQ(engine.taken, (Posts{"width 12", "height 3.5", "depth 12"}));
}

// These four settings reach the engine with the numbers the model holds, unlike the master gain,
// which is converted from decibels on the way.
TEST_F(ReverbAcousticsSynchronizer, SendsTheWallsAndDecayUnchangedAtStartAndOnAnyChange)
{
    const auto synchronizer = startAcoustics();
    EXPECT_EQ(engine.taken, (Posts{"absorption 0.2", "hfDamping 0.4", "scattering 0.5", "rt60 1.5"}));

    engine.taken.clear();
    room.getRt60().set(2.25f);

    EXPECT_EQ(engine.taken, (Posts{"absorption 0.2", "hfDamping 0.4", "scattering 0.5", "rt60 2.25"}));
}

// The expected factor is 10 to the power of decibels / 20: -6 dB gives 10^-0.3, about 0.501187.
struct GainCase
{
    float decibels;
    float factor;
    // Scaled to the size of the factor. 0 dB must give exactly 1, while -120 dB expects 0.000001,
    // where a tolerance of 1e-6 would let a plain 0 pass.
    float tolerance;
};

// Prints a case by its name in test output.
void PrintTo(const GainCase& c, std::ostream* os)
{
    *os << c.decibels;
}

class MasterGainConversion : public EngineFollowers, public ::testing::WithParamInterface<GainCase>
{
};

TEST_P(MasterGainConversion, SendsTheGainAsALinearFactorWithoutAFloor)
{
    // Set before the start, so the very first post has to carry the converted value.
    room.getMasterGain().set(GetParam().decibels);
    const auto synchronizer = startMasterGain();

    EXPECT_NEAR(engine.gain, GetParam().factor, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(MasterGainSynchronizer, MasterGainConversion,
                         ::testing::Values(GainCase{0.0f, 1.0f, 0.0f}, GainCase{-6.0f, 0.501187f, 1e-6f},
                                           GainCase{6.0f, 1.995262f, 1e-5f}, GainCase{-120.0f, 1e-6f, 1e-11f}));

// -20 dB is 10^-1, hence 0.1. The two posts are the one at the start and the one for the change.
TEST_F(MasterGainSynchronizer, FollowsEveryChange)
{
    const auto synchronizer = startMasterGain();
    room.getMasterGain().set(-20.0f);

    EXPECT_NEAR(engine.gain, 0.1f, 1e-7f);
    EXPECT_EQ(engine.taken.size(), 2u);
}

// The unmuted state is posted at the start as well, so the engine does not depend on whatever mute
// it had before.
TEST_F(RoomInUseMuteSynchronizer, MutesExactlyWhileTheRoomIsInUseElsewhere)
{
    const auto synchronizer = startMute();
    EXPECT_EQ(engine.taken, (Posts{"muted 0"}));

    roomInUse.set(true);
    EXPECT_TRUE(engine.muted);
    roomInUse.set(false);

    EXPECT_EQ(engine.taken, (Posts{"muted 0", "muted 1", "muted 0"}));
}

TEST_F(EngineFollowers, DestroyedFollowersSendNothingMoreAndLeaveNoListener)
{
    std::vector<std::unique_ptr<ISynchronizer>> synchronizers;
    synchronizers.push_back(startDimensions());
    synchronizers.push_back(startAcoustics());
    synchronizers.push_back(startMasterGain());
    synchronizers.push_back(startMute());
    // postCount includes posts the engine refused, so comparing it with this baseline reveals even
    // an attempt that did not get through.
    const int postsAtStart = engine.postCount;

    // The room and the flag live on, so a listener left on either would be called by the changes
    // below after its synchronizer is gone.
    synchronizers.clear();
    room.getWidth().set(5.0f);
    room.getAbsorption().set(0.9f);
    room.getMasterGain().set(-3.0f);
    roomInUse.set(true);

    EXPECT_EQ(engine.postCount, postsAtStart);
    EXPECT_TRUE(clockDestroyed);
}

// Each follower under a full command ring: how to start it, how the model moves on meanwhile,
// and the posts that must get through once the ring drains.
struct RetryCase
{
    // Becomes part of the generated test name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    // Takes the fixture as an argument because the cases are built before any fixture exists.
    std::function<std::unique_ptr<ISynchronizer>(EngineFollowers&)> start;
    std::function<void(EngineFollowers&)> change;
    // Compared as a whole, order included. It holds the latest values and nothing the model has
    // already moved past.
    Posts expectedTaken;
};

// Prints a case by its name in test output.
void PrintTo(const RetryCase& c, std::ostream* os)
{
    *os << c.name;
}

class EngineFollowerRetryCases : public EngineFollowers, public ::testing::WithParamInterface<RetryCase>
{
};

// Both the starting posts and those of the change are refused, so the follower has to remember
// what is outstanding and read the model again when it retries.
TEST_P(EngineFollowerRetryCases, DroppedCommandsArePostedAgainOnTheClockUntilTheEngineHoldsTheModelsState)
{
    const RetryCase& c = GetParam();
    // Far more refusals than the posts this test can cause, so the count cannot run out before the
    // ring is opened below.
    engine.refuseNext(1000); // no audio runs: the ring stays full
    const auto synchronizer = c.start(*this);
    c.change(*this); // the model moves on while nothing gets through

    clock->tick(3);
    EXPECT_TRUE(engine.taken.empty());
    // Two rounds of refused posts and three failed retries still leave a single listener, so
    // waiting does not register again each time.
    EXPECT_EQ(clock->getListenerCount(), 1u);

    engine.refuseNext(0); // the audio starts and drains the ring
    // One tick is enough to deliver every outstanding setting, each with its current value.
    clock->tick();

    EXPECT_EQ(engine.taken, c.expectedTaken) << "the engine ends where the model is";
    EXPECT_EQ(clock->getListenerCount(), 0u) << "a settled follower stops listening to its clock";
    const int settledPosts = engine.postCount;
    clock->tick(5);
    EXPECT_EQ(engine.postCount, settledPosts) << "nothing is sent twice once taken";
}

// Each list names all the settings of its follower, since the starting posts were refused too.
// MasterGain expects a single "gain 0.1": the starting factor 1 was overtaken by -20 dB and is not
// sent late.
INSTANTIATE_TEST_SUITE_P(EngineFollowerRetry, EngineFollowerRetryCases,
                         ::testing::Values(RetryCase{"ReverbDimensions",
                                                     [](EngineFollowers& f) { return f.startDimensions(); },
                                                     [](EngineFollowers& f) { f.room.getDepth().set(30.0f); },
                                                     {"width 12", "height 12", "depth 30"}},
                                           RetryCase{
                                               "ReverbAcoustics",
                                               [](EngineFollowers& f) { return f.startAcoustics(); },
                                               [](EngineFollowers& f) { f.room.getScattering().set(0.75f); },
                                               {"absorption 0.2", "hfDamping 0.4", "scattering 0.75", "rt60 1.5"}},
                                           RetryCase{"MasterGain",
                                                     [](EngineFollowers& f) { return f.startMasterGain(); },
                                                     [](EngineFollowers& f) { f.room.getMasterGain().set(-20.0f); },
                                                     {"gain 0.1"}},
                                           RetryCase{"RoomInUseMute",
                                                     [](EngineFollowers& f) { return f.startMute(); },
                                                     [](EngineFollowers& f) { f.roomInUse.set(true); },
                                                     {"muted 1"}}),
                         [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

TEST_F(EngineFollowerRetry, OnlyTheDroppedSettingIsPostedAgain)
{
    const auto synchronizer = startDimensions();
    engine.taken.clear();
    // Width is posted first, so a single refusal hits it alone. The tick then sends width without
    // repeating height and depth.
    engine.refuseNext(1); // width is dropped, height and depth get through

    room.getHeight().set(4.0f);
    EXPECT_EQ(engine.taken, (Posts{"height 4", "depth 12"}));

    clock->tick();
    EXPECT_EQ(engine.taken, (Posts{"height 4", "depth 12", "width 12"}));
    EXPECT_EQ(engine.width, 12.0f);
}

TEST_F(EngineFollowerRetry, RetryKeepsGoingForAsManyTicksAsTheRingStaysFull)
{
    const auto synchronizer = startMasterGain();
    // The five refusals are used up by the post of the change and four retries, one per tick. The
    // fifth tick is the first to get through.
    engine.refuseNext(5);

    room.getMasterGain().set(-6.0f); // dropped, then 4 ticks dropped too
    clock->tick(4);
    // The engine still holds the factor of the starting 0 dB, exactly 1.
    EXPECT_NEAR(engine.gain, 1.0f, 0.0f);

    clock->tick();
    EXPECT_NEAR(engine.gain, 0.501187f, 1e-6f);
    // One post at the start, five refused and one taken, 7 in all: the retry posts once per tick
    // and no more.
    EXPECT_EQ(engine.postCount, 1 + 5 + 1);
}

TEST_F(EngineFollowerRetry, FollowerDestroyedWhileWaitingLeavesItsClockCleanly)
{
    engine.refuseNext(1000);
    auto synchronizer = startMute();
    // The refused starting post is what makes the follower wait. Without this listener the
    // destruction below would not exercise the waiting state.
    ASSERT_EQ(clock->getListenerCount(), 1u);

    // The synchronizer owns the clock it listens to, so the listener has to come off before the
    // clock goes. From here on clock must not be used.
    synchronizer.reset();

    EXPECT_TRUE(clockDestroyed);
}

} // namespace
