// A gesture's mixer strip (equaliser, gain, send) reaching its player when the engine's command
// ring is full: dropped values are posted again on the binding's clock until taken.
#include "logic/synchronizers/GestureEqualizerSynchronizer.h"
#include "logic/synchronizers/GestureGainSynchronizer.h"
#include "logic/synchronizers/GestureSendSynchronizer.h"

#include "core/model/Gesture.h"
#include "core/ports/IEqualizer.h"
#include "core/ports/IGain.h"
#include "core/ports/ISend.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rendering/IClipRetirement.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/LoggingSamplePlayers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace qv::orvela::core;
using qv::orvela::test::FakeClock;
using qv::orvela::testing::LoggingSamplePlayer;

namespace
{

using Posts = std::vector<std::string>;

// A player's mixer strip behind a command ring the test can fill.
class RefusingMixStrip : public IEqualizer, public IGain, public ISend
{
public:
    // All five setters share one refusal budget, so the order in which a synchronizer calls them
    // decides which setting is dropped.
    bool setLowGain(float gain) override { return post("low", gain); }
    bool setMidGain(float gain) override { return post("mid", gain); }
    bool setHighGain(float gain) override { return post("high", gain); }
    bool setGain(float gain) override { return post("gain", gain); }
    bool setSendLevel(float level) override { return post("send", level); }

    // Replaces the remaining count instead of adding to it, so refuseNext(0) makes room at once
    // whatever was left.
    void refuseNext(int count) { refusalsLeft = count; }

    // Accepted posts only, in order of arrival; refused ones show up in postCount alone.
    Posts taken;
    int postCount = 0;

private:
    // Accepted values become text with six significant digits, which hides float rounding: 0.1f on
    // the gain setting is stored as "gain 0.1".
    bool post(const char* setting, float value)
    {
        ++postCount;
        if (refusalsLeft > 0)
        {
            --refusalsLeft;
            return false;
        }
        char text[64];
        std::snprintf(text, sizeof(text), "%s %g", setting, static_cast<double>(value));
        taken.emplace_back(text);
        return true;
    }

    int refusalsLeft = 0;
};

// Discards its argument, because these tests look only at mixer values.
class NoRetirement : public IClipRetirement
{
public:
    void retire(std::shared_ptr<const AudioClip>) override {}
};

// Everything starts at 0 dB, so a setting the test leaves alone is posted as factor 1.
struct MixValues
{
    Value<float> low{0.0f}, mid{0.0f}, high{0.0f}, gain{0.0f}, send{0.0f};
};

// One strip synchronizer under test: make builds it on the given values, strip and clock, change
// alters one value, and expectedTaken lists the exact posts, in order, once the strip accepts
// again.
struct ChildCase
{
    // Also becomes the suffix of the generated test name, so it must be unique and fit
    // GoogleTest's naming rules.
    const char* name;
    std::function<std::unique_ptr<ISynchronizer>(MixValues&, RefusingMixStrip&, IClock&)> make;
    std::function<void(MixValues&)> change;
    Posts expectedTaken;
};

// Prints a case by its name in test output.
void PrintTo(const ChildCase& c, std::ostream* os)
{
    *os << c.name;
}

class GestureMixChildRetry : public ::testing::TestWithParam<ChildCase>
{
protected:
    MixValues values;
    RefusingMixStrip strip;
    FakeClock clock;
};

TEST_P(GestureMixChildRetry, DroppedValueIsPostedAgainOnTheClockUntilTakenThenTheClockIsLeft)
{
    // Large enough to refuse the posts made at construction, after the change and on both ticks.
    strip.refuseNext(1000);
    const auto synchronizer = GetParam().make(values, strip, clock);
    GetParam().change(values);
    clock.tick(2);
    EXPECT_TRUE(strip.taken.empty());
    // Several refusals still amount to one registration on the clock.
    EXPECT_EQ(clock.getListenerCount(), 1u);

    strip.refuseNext(0);
    clock.tick();

    // Only the current value arrives. For gain, the refused starting factor of 1 is not replayed
    // before 0.1.
    EXPECT_EQ(strip.taken, GetParam().expectedTaken);
    EXPECT_EQ(clock.getListenerCount(), 0u);
    const int settledPosts = strip.postCount;
    clock.tick(3);
    EXPECT_EQ(strip.postCount, settledPosts);
}

// The expected factors follow 10^(dB/20): -20 dB gives 0.1 and 20 dB gives 10. The equalizer case
// lists three posts because all its bands were refused, even though only mid changed.
INSTANTIATE_TEST_SUITE_P(
    GestureMixSynchronizers, GestureMixChildRetry,
    ::testing::Values(ChildCase{"Gain",
                                [](MixValues& v, RefusingMixStrip& s, IClock& c)
                                { return std::make_unique<GestureGainSynchronizer>(v.gain, s, c); },
                                [](MixValues& v) { v.gain.set(-20.0f); },
                                {"gain 0.1"}},
                      ChildCase{"Send",
                                [](MixValues& v, RefusingMixStrip& s, IClock& c)
                                { return std::make_unique<GestureSendSynchronizer>(v.send, s, c); },
                                [](MixValues& v) { v.send.set(20.0f); },
                                {"send 10"}},
                      ChildCase{"Equalizer",
                                [](MixValues& v, RefusingMixStrip& s, IClock& c)
                                { return std::make_unique<GestureEqualizerSynchronizer>(v.low, v.mid, v.high, s, c); },
                                [](MixValues& v) { v.mid.set(-20.0f); },
                                {"low 1", "mid 0.1", "high 1"}}),
    [](const ::testing::TestParamInfo<ChildCase>& info) { return std::string(info.param.name); });

TEST(GestureEqualizerSynchronizer, OnlyTheDroppedBandIsPostedAgain)
{
    MixValues values;
    RefusingMixStrip strip;
    FakeClock clock;
    const GestureEqualizerSynchronizer synchronizer(values.low, values.mid, values.high, strip, clock);
    // Construction has already posted the three bands successfully; clearing them leaves only what
    // the change causes.
    strip.taken.clear();

    // The change posts low, mid and high in that order, so a budget of 1 hits low alone. The tick
    // then adds just "low 1", without repeating the two accepted bands.
    strip.refuseNext(1); // the low band is dropped
    values.high.set(-20.0f);
    EXPECT_EQ(strip.taken, (Posts{"mid 1", "high 0.1"}));

    clock.tick();
    EXPECT_EQ(strip.taken, (Posts{"mid 1", "high 0.1", "low 1"}));
}

// The whole binding: its one clock serves the clip loader and the strip's retries alike.
class GestureBindingRetry : public ::testing::Test
{
protected:
    // The strip stands in for equalizer, gain and send, while clips go to a separate player. The
    // clock moves into the binding, so the raw pointer kept here dies with it.
    std::unique_ptr<ISynchronizer> bind()
    {
        auto owned = std::make_unique<FakeClock>(&clockDestroyed);
        clock = owned.get();
        Factory factory;
        return factory.createGestureBindingSynchronizer(gesture, player, strip, strip, strip, retirement,
                                                        std::move(owned), states);
    }

    Gesture gesture{"Bell", 60};
    // Declared before player, which is constructed with it.
    std::vector<std::string> playerLog;
    LoggingSamplePlayer player{"Bell", playerLog};
    RefusingMixStrip strip;
    NoRetirement retirement;
    GestureRenderStates states;
    FakeClock* clock = nullptr;
    bool clockDestroyed = false;
};

TEST_F(GestureBindingRetry, StripRefusedWhileBindingIsRetriedOnTheBindingsClock)
{
    strip.refuseNext(1000); // a 128-gesture room switch filled the ring
    const auto binding = bind();
    gesture.getMix().gain->set(-6.0f);
    // The equalizer registers once for its three bands; gain and send add one each.
    EXPECT_EQ(clock->getListenerCount(), 3u) << "the three waiting strip parts; no clip waits";

    strip.refuseNext(0);
    clock->tick();

    // The clock calls its listeners in address order, so the parts may arrive in any order.
    Posts taken = strip.taken;
    std::sort(taken.begin(), taken.end());
    // Gain arrives once, at its latest level: -6 dB is 0.501187, and the factor 1 refused during
    // binding is gone. The others are still at 0 dB.
    EXPECT_EQ(taken, (Posts{"gain 0.501187", "high 1", "low 1", "mid 1", "send 1"}));
    EXPECT_EQ(clock->getListenerCount(), 0u) << "nothing waits any more";
}

TEST_F(GestureBindingRetry, UnbindingWhileValuesWaitLeavesTheClockLastAndPostsNothing)
{
    strip.refuseNext(1000);
    auto binding = bind();
    // Refused posts count too, so an equal number afterwards proves that unbinding did not even
    // attempt one.
    const int postsBefore = strip.postCount;

    binding.reset(); // the clock must outlive every part still registered on it

    EXPECT_TRUE(clockDestroyed);
    EXPECT_EQ(strip.postCount, postsBefore);
}

} // namespace
