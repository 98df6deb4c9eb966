// What waits for the engine to take a command (a room-wide setting the full ring refused, a clip
// swap) on the clock an instance hands it: once the host has stopped processing, the wait moves
// to the slow watch, and it resumes, losing nothing, as soon as the engine runs again.
#include "logic/synchronizers/GestureSamplePlayerLoadSynchronizer.h"

#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/rendering/EngineWaitClock.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rendering/IClipRetirement.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeEngineControls.h"
#include "tests/fakes/FakeEngineProgress.h"
#include "tests/fakes/LoggingSamplePlayers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Its own namespace keeps the using-directive and the helpers from the other test files compiled
// in the same batch.
namespace engine_wait_retry_test
{

using namespace qv::orvela::core;
using qv::orvela::test::FakeClock;
using qv::orvela::test::FakeEngineProgress;
using qv::orvela::testing::FakeEngineControls;
using qv::orvela::testing::LoggingSamplePlayer;

namespace
{

constexpr int ticksBeforeRest = static_cast<int>(EngineWaitClock::idleTicksBeforeRest);

// A player whose clip swaps go through the same full ring as the room-wide settings.
class RingPlayer : public LoggingSamplePlayer
{
public:
    RingPlayer(std::vector<std::string>& log, const bool& ringFull) : LoggingSamplePlayer("player", log), full(ringFull)
    {
    }

    bool setBinauralClip(const AudioClip* clip) override
    {
        if (full)
            return false;
        binaural = clip;
        return true;
    }

    const AudioClip* binaural = nullptr;

private:
    const bool& full;
};

class NoRetirement : public IClipRetirement
{
public:
    void retire(std::shared_ptr<const AudioClip>) override {}
};

// One instance's engine, its ring and what waits on it; a fresh one for every case.
struct Scene
{
    std::unique_ptr<IClock> makeWaitClock()
    {
        auto ownedFast = std::make_unique<FakeClock>();
        fast = ownedFast.get();
        auto ownedWatch = std::make_unique<FakeClock>();
        watch = ownedWatch.get();
        return std::make_unique<EngineWaitClock>(std::move(ownedFast), std::move(ownedWatch), engine);
    }

    void setRingFull(bool full)
    {
        ringFull = full;
        controls.refuseNext(full ? 1000000 : 0);
    }

    // True when the retry's clock follows exactly the given clock (null: neither).
    bool followsOnly(const FakeClock* which) const
    {
        return fast->getListenerCount() == (which == fast ? 1u : 0u) &&
               watch->getListenerCount() == (which == watch ? 1u : 0u);
    }

    FakeEngineProgress engine;
    bool ringFull = false;
    FakeEngineControls controls;
    std::vector<std::string> log;
    RingPlayer player{log, ringFull};
    NoRetirement retirement;
    GestureRenderStates states;
    Gesture gesture{"Bell", 60};
    Value<float> masterGain{0.0f};
    FakeClock* fast = nullptr;
    FakeClock* watch = nullptr;
};

struct Waiter
{
    const char* what;
    // Starts the waiter on the given clock with the ring full, and changes the model.
    std::function<std::unique_ptr<ISynchronizer>(Scene&)> startWithAChangeRefused;
    std::function<bool(Scene&)> engineHoldsTheChange;
};

const Waiter waiters[] = {
    {"a room-wide setting",
     [](Scene& f)
     {
         auto synchronizer = Factory().createMasterGainSynchronizer(f.masterGain, f.controls, f.makeWaitClock());
         f.setRingFull(true);
         f.masterGain.set(-20.0f);
         return synchronizer;
     },
     [](Scene& f) { return std::abs(f.controls.gain - 0.1f) < 1e-6f; }},
    {"a clip swap",
     [](Scene& f) -> std::unique_ptr<ISynchronizer>
     {
         auto synchronizer = std::make_unique<GestureSamplePlayerLoadSynchronizer>(
             f.player, f.retirement, f.makeWaitClock(), f.states, f.gesture);
         f.setRingFull(true);
         f.gesture.setRenderedClip(makeSharedClip(AudioClip({{0.5f, 0.25f}}, 48000.0)));
         return synchronizer;
     },
     [](Scene& f) { return f.player.binaural != nullptr && f.player.binaural == f.gesture.getRenderedClip().get(); }},
};

TEST(EngineWaitRetry, AStoppedHostLeavesTheWaitOnTheWatchUntilTheEngineRunsAgain)
{
    struct Resumption
    {
        const char* what;
        bool ringDrainedByTheFirstBlock; // else the engine runs, but the ring is still full
    };
    const Resumption resumptions[] = {{"the first block drains the ring", true},
                                      {"the ring is still full after the first block", false}};
    for (const Waiter& waiter : waiters)
        for (const Resumption& resumption : resumptions)
        {
            SCOPED_TRACE(std::string(waiter.what) + ", " + resumption.what);
            Scene scene;
            auto synchronizer = waiter.startWithAChangeRefused(scene);
            ASSERT_TRUE(scene.followsOnly(scene.fast));

            // The host stops: after the idle stretch the wait looks ten times a second, not sixty.
            scene.fast->tick(ticksBeforeRest);
            EXPECT_TRUE(scene.followsOnly(scene.watch));
            scene.watch->tick(10);
            EXPECT_TRUE(scene.followsOnly(scene.watch));
            EXPECT_FALSE(waiter.engineHoldsTheChange(scene));

            // The host processes again.
            ++scene.engine.processCount;
            scene.setRingFull(!resumption.ringDrainedByTheFirstBlock);
            scene.watch->tick();
            if (!resumption.ringDrainedByTheFirstBlock)
            {
                EXPECT_FALSE(waiter.engineHoldsTheChange(scene));
                EXPECT_TRUE(scene.followsOnly(scene.fast)) << "a running engine is waited for closely again";
                ++scene.engine.processCount;
                scene.setRingFull(false);
                scene.fast->tick();
            }
            EXPECT_TRUE(waiter.engineHoldsTheChange(scene)) << "posted on the first tick the ring had room";
            EXPECT_TRUE(scene.followsOnly(nullptr)) << "nothing waits any more";
        }
}

} // namespace

} // namespace engine_wait_retry_test
