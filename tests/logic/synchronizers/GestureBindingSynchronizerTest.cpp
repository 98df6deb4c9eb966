/*
 * Checks the binding that carries a gesture's clips and mixer values into one player, built
 * through the factory and driven by a fake clock. A test prepares or changes the gesture, flips
 * the player's playing flag or makes it refuse swaps, then steps the clock and looks at what
 * reached the player. Clips set before bind() exercise the initial load, clips set after it
 * exercise change handling. The player and the retirement write to one shared log, so their
 * relative order can be asserted. The clock pointer is null until bind() has run and is usable
 * only while the returned binding lives.
 */
#include "logic/synchronizers/GestureBindingSynchronizer.h"

#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/ports/IEqualizer.h"
#include "core/ports/IGain.h"
#include "core/ports/ISamplePlayer.h"
#include "core/ports/ISend.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rendering/IClipRetirement.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/FakeClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace qv::orvela::core;
using qv::orvela::test::FakeClock;

namespace
{

using Clip = std::shared_ptr<const AudioClip>;

// Tests tell clips apart by pointer, not by content, so two calls with the same length still give
// two different clips.
Clip boundClip(std::size_t frames)
{
    return std::make_shared<const AudioClip>(std::vector<std::vector<float>>{std::vector<float>(frames, 0.25f)},
                                             48000.0);
}

// One engine player seen through all four of its interfaces, with a log shared with the
// retirement so tests can check what happened in which order.
class FakePlayer : public ISamplePlayer, public IEqualizer, public IGain, public ISend
{
public:
    explicit FakePlayer(std::vector<std::string>& log) : log(log) {}

    // Both slots go through swapIn and so share one refusal budget: with swapsToRefuse at 1,
    // whichever slot is posted first is refused and the next post is taken.
    bool setBinauralClip(const AudioClip* clip) override { return swapIn(clip, binaural, "binaural"); }
    bool setDryClip(const AudioClip* clip) override { return swapIn(clip, dry, "dry"); }
    void startAt(std::size_t) override {}
    void play() override {}
    void togglePlay() override {}
    void stopAt(std::size_t) override {}
    // Only logs. The playing flag stays as the test left it, so a test ends a note by setting the
    // flag itself.
    void stop() override { log.push_back("stop"); }
    bool isPlaying() const override { return playing; }
    float getPlayhead() const override { return 0.0f; }

    // The gain setters ignore swapsToRefuse and accept every value. They keep the full history, so
    // back() is the latest value and size() the number of posts.
    bool setLowGain(float gain) override
    {
        low.push_back(gain);
        return true;
    }
    bool setMidGain(float gain) override
    {
        mid.push_back(gain);
        return true;
    }
    bool setHighGain(float gain) override
    {
        high.push_back(gain);
        return true;
    }
    bool setGain(float factor) override
    {
        gain.push_back(factor);
        return true;
    }
    bool setSendLevel(float level) override
    {
        send.push_back(level);
        return true;
    }

    bool playing = false;
    int swapsToRefuse = 0; // a full command ring drops this many swaps
    // What the player last accepted, held without ownership: the clip's lifetime rests with the
    // gesture, the binding, the retirement or the test.
    const AudioClip* binaural = nullptr;
    const AudioClip* dry = nullptr;
    // Counts refused swaps as well as accepted ones, so an unchanged count proves that not even an
    // attempt was made.
    int swapCalls = 0;
    std::vector<float> low, mid, high, gain, send;

private:
    // A refusal leaves the slot as it was, so the player goes on showing the old clip. With
    // swapsToRefuse at 2, two calls return false and bring it to 0, and the third writes the slot
    // and logs, for example, "binaural clip".
    bool swapIn(const AudioClip* clip, const AudioClip*& slot, const std::string& name)
    {
        ++swapCalls;
        if (swapsToRefuse > 0)
        {
            --swapsToRefuse;
            log.push_back(name + " refused");
            return false;
        }
        slot = clip;
        log.push_back(name + (clip == nullptr ? " none" : " clip"));
        return true;
    }

    std::vector<std::string>& log;
};

class FakeRetirement : public IClipRetirement
{
public:
    explicit FakeRetirement(std::vector<std::string>& log) : log(log) {}

    // Null is dropped before logging, so replacing an empty slot leaves no trace and
    // retired.size() counts real clips only.
    void retire(Clip clip) override
    {
        if (clip == nullptr)
            return;
        log.push_back("retire");
        retired.push_back(std::move(clip));
    }

    // Comparing shared pointers compares addresses, so a different clip with equal samples does
    // not match.
    bool holds(const Clip& clip) const { return std::find(retired.begin(), retired.end(), clip) != retired.end(); }

    // Never emptied, so a retired clip lives as long as this object and its address cannot be
    // reused by a later clip.
    std::vector<Clip> retired;

private:
    std::vector<std::string>& log;
};

// An IValue that tells how many listeners it has, to prove unbinding leaves none behind.
class BindingCountingValue : public IValue<float>
{
public:
    // Setting the current value again notifies no one. The loop walks a copy of the list, so a
    // listener may remove itself during its callback without breaking the iteration.
    void set(float newValue) override
    {
        if (newValue == value)
            return;
        value = newValue;
        for (auto* listener : std::vector<Listener*>(listeners))
            listener->valueChanged(value);
    }
    float get() const override { return value; }
    // Null and repeated registrations are ignored, so a listener appears at most once and a single
    // removal is enough to take it out.
    void addListener(Listener* listener) override
    {
        if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
            listeners.push_back(listener);
    }
    void removeListener(Listener* listener) override
    {
        listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    }

    std::vector<Listener*> listeners;

private:
    float value = 0.0f;
};

class GestureBinding : public ::testing::Test
{
protected:
    // Ownership of the clock moves into the binding while the fixture keeps a raw pointer for
    // ticking it. The fake clock gets the address of clockDestroyed, which lets a test see, once
    // that pointer is dead, that the clock is gone. The one player is passed four times because it
    // implements all four interfaces.
    std::unique_ptr<ISynchronizer> bind()
    {
        auto ownedClock = std::make_unique<FakeClock>(&clockDestroyed);
        clock = ownedClock.get();
        clockDestroyed = false;
        Factory factory;
        return factory.createGestureBindingSynchronizer(gesture, player, player, player, player, retirement,
                                                        std::move(ownedClock), states);
    }

    int state() const { return states.getState(&gesture); }

    // Must stay ahead of player and retirement: both take a reference to it when constructed, and
    // reverse destruction order then keeps it alive longer than either.
    std::vector<std::string> log;
    FakePlayer player{log};
    FakeRetirement retirement{log};
    GestureRenderStates states;
    Gesture gesture{"Bell", 60};
    FakeClock* clock = nullptr;
    bool clockDestroyed = false;
};

// Both slots are filled inside bind(), without a tick. Nothing is retired because the slots were
// empty before.
TEST_F(GestureBinding, LoadsTheGesturesClipsAtOnceWhenThePlayerIsIdle)
{
    const auto rendered = boundClip(8);
    const auto dry = boundClip(4);
    gesture.setRenderedClip(rendered);
    gesture.setDryClip(dry);

    const auto binding = bind();

    EXPECT_EQ(player.binaural, rendered.get());
    EXPECT_EQ(player.dry, dry.get());
    EXPECT_TRUE(retirement.retired.empty());
    EXPECT_EQ(clock->getListenerCount(), 0u) << "nothing waits, so nothing needs ticks";
}

// No clip over an empty slot is not a change, so not even a clearing swap is posted.
TEST_F(GestureBinding, GestureWithoutClipsTouchesNoClipSlot)
{
    const auto binding = bind();
    EXPECT_EQ(player.swapCalls, 0);
}

// The clock's listener count follows the waiting: 0 once the old clip is loaded, 1 while the new
// one waits, 0 again after the swap.
TEST_F(GestureBinding, NewRenderWaitsWhileTheNoteSoundsAndLoadsOnTheFirstTickAfterStop)
{
    const auto oldClip = boundClip(8);
    gesture.setRenderedClip(oldClip);
    const auto binding = bind();
    player.playing = true;

    const auto newClip = boundClip(16);
    EXPECT_EQ(clock->getListenerCount(), 0u);
    gesture.setRenderedClip(newClip);
    EXPECT_EQ(clock->getListenerCount(), 1u) << "the waiting clip needs the ticks";
    // Ticks while the note still sounds must change nothing; the ready state shows that a finished
    // clip is waiting.
    clock->tick(3);

    EXPECT_EQ(player.binaural, oldClip.get());
    EXPECT_EQ(state(), GestureRenderStates::ready);
    EXPECT_TRUE(retirement.retired.empty());

    player.playing = false;
    clock->tick();

    EXPECT_EQ(player.binaural, newClip.get());
    EXPECT_EQ(state(), GestureRenderStates::none);
    EXPECT_EQ(clock->getListenerCount(), 0u);
    // Asserted rather than expected, because the next line indexes the first element.
    ASSERT_EQ(retirement.retired.size(), 1u);
    EXPECT_EQ(retirement.retired[0], oldClip);
    EXPECT_EQ(log.back(), "retire") << "the old clip is retired only after its replacement was posted";
}

TEST_F(GestureBinding, DryClipChangeAloneAlsoWaitsWhileThePlayerPlays)
{
    const auto binding = bind();
    player.playing = true;

    const auto dry = boundClip(4);
    gesture.setDryClip(dry);

    EXPECT_EQ(player.dry, nullptr);
    EXPECT_EQ(state(), GestureRenderStates::ready);

    player.playing = false;
    clock->tick();
    EXPECT_EQ(player.dry, dry.get());
    EXPECT_EQ(state(), GestureRenderStates::none);
}

// Here the wait begins during construction, so the binding has to join the clock without any later
// change to the gesture.
TEST_F(GestureBinding, BindingBuiltWhileThePlayerPlaysLoadsNothingUntilItStops)
{
    const auto rendered = boundClip(8);
    gesture.setRenderedClip(rendered);
    player.playing = true;

    const auto binding = bind();
    clock->tick(2);
    EXPECT_EQ(player.swapCalls, 0);
    EXPECT_EQ(state(), GestureRenderStates::ready);

    player.playing = false;
    clock->tick();
    EXPECT_EQ(player.binaural, rendered.get());
}

// The player is idle, so the clip loads at once. Finishing a load may clear the ready state but
// not another one, or a render still in progress would show as none.
TEST_F(GestureBinding, LoadingLeavesANewerRenderStateAlone)
{
    const auto binding = bind();
    // The render queue already works on a newer render of this gesture.
    states.setState(&gesture, GestureRenderStates::rendering);

    gesture.setRenderedClip(boundClip(8));
    EXPECT_EQ(state(), GestureRenderStates::rendering);
}

// Once a clip is loaded, null is a real change: it is posted as a clearing swap and the displaced
// clip goes to retirement.
TEST_F(GestureBinding, RenderedClipBecomingNoneClearsThePlayerAndRetiresTheOldClip)
{
    const auto oldClip = boundClip(8);
    gesture.setRenderedClip(oldClip);
    const auto binding = bind();

    gesture.setRenderedClip(nullptr);

    EXPECT_EQ(player.binaural, nullptr);
    EXPECT_TRUE(retirement.holds(oldClip));
}

TEST_F(GestureBinding, RefusedSwapKeepsTheOldClipAliveAndIsPostedAgainUntilTaken)
{
    auto oldClip = boundClip(8);
    gesture.setRenderedClip(oldClip);
    const auto binding = bind();
    const std::weak_ptr<const AudioClip> oldWatch = oldClip;
    // Gives up the test's own reference. When the gesture takes the new clip, only the binding can
    // still keep the old one alive, and the weak pointer observes that without helping.
    oldClip.reset();

    // The first refusal is spent on the immediate attempt inside setRenderedClip, the second on
    // the first tick, so the second tick is the one that succeeds.
    player.swapsToRefuse = 2;
    const auto newClip = boundClip(16);
    gesture.setRenderedClip(newClip);

    // The engine still plays the old clip: it must neither be retired nor freed.
    EXPECT_EQ(player.binaural, oldWatch.lock().get());
    EXPECT_FALSE(oldWatch.expired());
    EXPECT_TRUE(retirement.retired.empty());

    clock->tick(); // refused a second time
    EXPECT_TRUE(retirement.retired.empty());

    clock->tick(); // the ring has room again
    EXPECT_EQ(player.binaural, newClip.get());
    ASSERT_EQ(retirement.retired.size(), 1u);
    EXPECT_EQ(retirement.retired[0], oldWatch.lock());

    const int callsWhenSettled = player.swapCalls;
    clock->tick(3);
    EXPECT_EQ(player.swapCalls, callsWhenSettled) << "a settled loader posts nothing more";
}

// Two causes of waiting follow each other: first the sounding note, then a refused swap. The state
// may leave ready only when the player accepts the clip, not when the note ends.
TEST_F(GestureBinding, RefusedSwapWhileWaitingKeepsTheReadyStateUntilTaken)
{
    const auto binding = bind();
    player.playing = true;
    gesture.setRenderedClip(boundClip(8));
    ASSERT_EQ(state(), GestureRenderStates::ready);

    player.playing = false;
    player.swapsToRefuse = 1;
    clock->tick();
    EXPECT_EQ(state(), GestureRenderStates::ready);
    EXPECT_EQ(player.binaural, nullptr);

    clock->tick();
    EXPECT_NE(player.binaural, nullptr);
    EXPECT_EQ(state(), GestureRenderStates::none);
}

// The newer clip is tried straight away, without waiting for a tick, and is accepted because the
// single refusal is used up. What gets retired is the clip the player really held, not the one
// last offered.
TEST_F(GestureBinding, NewerClipReplacesARefusedOneWhichIsNeverRetired)
{
    const auto oldClip = boundClip(8);
    gesture.setRenderedClip(oldClip);
    const auto binding = bind();

    player.swapsToRefuse = 1;
    const auto refusedClip = boundClip(16);
    gesture.setRenderedClip(refusedClip);
    const auto newestClip = boundClip(32);
    gesture.setRenderedClip(newestClip);

    EXPECT_EQ(player.binaural, newestClip.get());
    EXPECT_TRUE(retirement.holds(oldClip));
    EXPECT_FALSE(retirement.holds(refusedClip)) << "the engine never had it";

    // A retry left over from the refused clip would show here by overwriting the newest one.
    clock->tick();
    EXPECT_EQ(player.binaural, newestClip.get());
}

TEST_F(GestureBinding, UnbindingStopsThePlayerFirstThenClearsAndRetiresItsClips)
{
    const auto rendered = boundClip(8);
    const auto dry = boundClip(4);
    gesture.setRenderedClip(rendered);
    gesture.setDryClip(dry);
    auto binding = bind();
    player.playing = true;
    // This clip never reaches the player, since the note is sounding. Unbinding must still take
    // the gesture out of the ready state.
    gesture.setRenderedClip(boundClip(16));
    ASSERT_EQ(state(), GestureRenderStates::ready);
    // Removes the entries from the initial loads, so the front of the log is the first thing
    // unbinding does.
    log.clear();

    binding.reset();

    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "stop");
    EXPECT_EQ(player.binaural, nullptr);
    EXPECT_EQ(player.dry, nullptr);
    EXPECT_TRUE(retirement.holds(rendered));
    EXPECT_TRUE(retirement.holds(dry));
    EXPECT_EQ(state(), GestureRenderStates::none);
    EXPECT_TRUE(clockDestroyed);
}

// With the binding gone there is no later tick to retry on, so the clip must be handed over
// whether or not the clear was accepted.
TEST_F(GestureBinding, UnbindingHandsAClipToRetirementEvenWhenTheClearIsRefused)
{
    const auto rendered = boundClip(8);
    gesture.setRenderedClip(rendered);
    auto binding = bind();

    player.swapsToRefuse = 1;
    binding.reset();

    // The player still holds it; retirement keeps it alive until the engine lets go.
    EXPECT_EQ(player.binaural, rendered.get());
    EXPECT_TRUE(retirement.holds(rendered));
}

TEST_F(GestureBinding, UnbindingUnregistersFromEveryValueTheGestureAndTheClock)
{
    auto& mix = gesture.getMix();
    std::vector<BindingCountingValue*> values;
    // Iterates over the addresses of the strip's pointers, so each assignment replaces the value
    // inside the gesture. This has to happen before bind(), because the binding subscribes to the
    // values it finds then.
    for (auto* slot : {&mix.gain, &mix.low, &mix.mid, &mix.high, &mix.send})
    {
        auto value = std::make_unique<BindingCountingValue>();
        values.push_back(value.get());
        *slot = std::move(value);
    }

    // A clip waiting for the playing note keeps the binding on its clock.
    gesture.setRenderedClip(boundClip(8));
    // Set before bind() so that the clip waits and the clock gains its one listener. The mixer
    // values are accepted at once and add none.
    player.playing = true;
    auto binding = bind();
    for (auto* value : values)
        EXPECT_EQ(value->listeners.size(), 1u);
    EXPECT_EQ(clock->getListenerCount(), 1u);

    binding.reset();
    for (auto* value : values)
        EXPECT_TRUE(value->listeners.empty());

    // A clip change after unbinding must reach no one.
    const int callsAfterUnbind = player.swapCalls;
    // The gesture's own listeners are not counted here, so silence is proved through swapCalls,
    // once for each kind of clip.
    gesture.setRenderedClip(boundClip(8));
    gesture.setDryClip(boundClip(8));
    EXPECT_EQ(player.swapCalls, callsAfterUnbind);
}

// A level in decibels becomes the factor 10^(dB/20): -6 dB gives 10^-0.3, about 0.501187, and an
// untouched band at 0 dB gives 1.
TEST_F(GestureBinding, MixerStripReachesThePlayerAsLinearFactors)
{
    auto& mix = gesture.getMix();
    mix.gain->set(-6.0f);
    mix.send->set(-12.0f);
    const auto binding = bind();

    ASSERT_FALSE(player.gain.empty());
    EXPECT_NEAR(player.gain.back(), 0.501187f, 1e-6f);
    EXPECT_NEAR(player.send.back(), 0.251189f, 1e-6f);
    EXPECT_EQ(player.low.back(), 1.0f);

    struct Case
    {
        float decibels;
        float factor;
    };
    for (const auto& c : {Case{0.0f, 1.0f}, Case{6.0f, 1.995262f}, Case{-20.0f, 0.1f}, Case{-60.0f, 0.001f}})
    {
        mix.gain->set(c.decibels);
        mix.send->set(c.decibels);
        // The tolerance scales with the expected factor: at -60 dB it is 0.001 * 1e-5 = 1e-8,
        // where a fixed margin could hide a large relative error.
        EXPECT_NEAR(player.gain.back(), c.factor, c.factor * 1e-5f) << c.decibels << " dB";
        EXPECT_NEAR(player.send.back(), c.factor, c.factor * 1e-5f) << c.decibels << " dB";
    }
    mix.gain->set(0.0f);
    EXPECT_EQ(player.gain.back(), 1.0f) << "0 dB is exactly unity";

    // -200 dB is a factor of 1e-10, tiny but still representable as a positive float.
    mix.send->set(-200.0f);
    EXPECT_GT(player.send.back(), 0.0f) << "no send level is forced to silence";
}

// Binding posts each band once. Changing mid posts all three again, so each history grows from 1
// to 2 and low repeats its current factor for 6 dB, about 1.995262.
TEST_F(GestureBinding, ChangingOneEqualizerBandSendsAllThree)
{
    auto& mix = gesture.getMix();
    mix.low->set(6.0f);
    const auto binding = bind();
    ASSERT_EQ(player.low.size(), 1u);
    EXPECT_NEAR(player.low.back(), 1.995262f, 1e-5f);

    mix.mid->set(-20.0f);

    ASSERT_EQ(player.low.size(), 2u);
    ASSERT_EQ(player.mid.size(), 2u);
    ASSERT_EQ(player.high.size(), 2u);
    EXPECT_NEAR(player.low.back(), 1.995262f, 1e-5f);
    EXPECT_NEAR(player.mid.back(), 0.1f, 1e-6f);
    EXPECT_EQ(player.high.back(), 1.0f);
}

} // namespace
