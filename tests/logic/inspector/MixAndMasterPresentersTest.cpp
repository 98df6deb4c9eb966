/*
 * Drives the presenters behind the mix knob, the master gain knob and the master level meters,
 * with fakes in place of the widgets, the engine's level and the clock. A test builds a fake,
 * keeps a raw pointer or reference to it, and moves the owner into a factory call; from then on
 * the fake must be used only while the presenter lives. Knob tests turn the fake and read the
 * value, or set the value and read the fake. Meter tests set peaks first and then tick the clock,
 * because a tick is what carries a peak to the meter.
 */
#include "logic/inspector/GestureMixKnobPresenter.h"
#include "logic/inspector/MasterGainKnobPresenter.h"
#include "logic/inspector/MasterLevelPresenter.h"

#include "core/model/Gesture.h"
#include "core/ports/IOutputLevel.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeKnob.h"
#include "tests/fakes/FakeLevelIndicator.h"
#include "tests/fakes/ListenerCountingValue.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace qv::orvela::core;
using namespace qv::orvela::testing;
using qv::orvela::test::FakeClock;

namespace
{

// Keeps each announced value in order, so a test can check how many writes happened as well as the
// last one.
struct RecordingFloatListener : IValue<float>::Listener
{
    void valueChanged(float value) override { seen.push_back(value); }
    std::vector<float> seen;
};

// The engine's meter readout: peaks per channel as the test sets them.
class FakeOutputLevel : public IOutputLevel
{
public:
    // A channel past the two stored peaks reads as silence instead of indexing out of range.
    float getLevel(std::size_t channel) const override { return channel < peaks.size() ? peaks[channel] : 0.0f; }
    std::array<float, 2> peaks{0.0f, 0.0f};
};

// The presenter is the last member and so is destroyed first, while the output it was given still
// exists.
struct Meters
{
    Meters()
    {
        auto leftMeter = std::make_unique<FakeLevelIndicator>();
        auto rightMeter = std::make_unique<FakeLevelIndicator>();
        auto tickClock = std::make_unique<FakeClock>();
        // The raw pointers have to be taken before the moves below, which leave the three
        // unique_ptrs null.
        left = leftMeter.get();
        right = rightMeter.get();
        clock = tickClock.get();
        presenter = Factory().createMasterLevelPresenter(std::move(leftMeter), std::move(rightMeter),
                                                         std::move(tickClock), output);
    }

    FakeOutputLevel output;
    FakeLevelIndicator* left = nullptr;
    FakeLevelIndicator* right = nullptr;
    FakeClock* clock = nullptr;
    std::unique_ptr<IPresenter> presenter;
};

} // namespace

TEST(GestureMixKnobPresenter, EveryStepOfATurnIsStoredInDecibels)
{
    Gesture gesture("g", 60);
    IValue<float>& send = *gesture.getMix().send;
    send.set(-12.0f);
    RecordingFloatListener changes;
    send.addListener(&changes);
    auto knob = std::make_unique<FakeKnob>(0.0f, -60.0f, 12.0f);
    FakeKnob& turned = *knob;
    const auto presenter = Factory().createGestureMixKnobPresenter(std::move(knob), send);
    // The knob started at 0, so reading -12 shows that the presenter copied the stored value into
    // it on creation.
    EXPECT_FLOAT_EQ(turned.getValue(), -12.0f);

    turned.turn(-9.0f);
    turned.turn(-6.5f);
    turned.endDrag(); // letting go writes nothing more
    EXPECT_EQ(changes.seen, (std::vector<float>{-9.0f, -6.5f}));

    send.set(3.0f); // changed elsewhere: the knob does not follow
    EXPECT_FLOAT_EQ(turned.getValue(), -6.5f);
    // The single call is the one made at creation: neither the two turns nor the outside change
    // wrote to the knob again.
    EXPECT_EQ(turned.getSetValueCalls().size(), 1u);
    send.removeListener(&changes);
}

TEST(MasterGainKnobPresenter, TwoWayWithTheRoomsMasterGain)
{
    ListenerCountingValue<float> masterGain(-3.0f);
    auto knob = std::make_unique<FakeKnob>(0.0f, -60.0f, 12.0f);
    FakeKnob& turned = *knob;
    auto presenter = Factory().createMasterGainKnobPresenter(std::move(knob), masterGain);
    EXPECT_FLOAT_EQ(turned.getValue(), -3.0f);

    turned.turn(-1.5f);
    EXPECT_FLOAT_EQ(masterGain.get(), -1.5f);

    masterGain.set(4.0f); // a room was loaded
    EXPECT_FLOAT_EQ(turned.getValue(), 4.0f);

    // The value's echo of the knob's own change reaches the knob once more and ends there.
    EXPECT_EQ(turned.getSetValueCalls(), (std::vector<float>{-3.0f, -1.5f, -1.5f, 4.0f}));

    // Destroying the presenter must take its listener off, since the value lives on and would
    // otherwise call a dead object.
    presenter.reset();
    EXPECT_EQ(masterGain.getListenerCount(), 0u);
}

TEST(MasterLevelPresenter, MapsPeaksOntoSixtyDecibelsOfMeter)
{
    struct Case
    {
        float peak;
        float shown;
    };
    // The expected level is (60 + 20 * log10(peak)) / 60, held between 0 and 1. A peak of 0.1 is
    // -20 dB, so 40 / 60 = 2/3; 0.001 is -60 dB and lands exactly on 0; 2.0 is about +6 dB and
    // stops at 1. Zero has no logarithm and must still read as empty.
    const Case cases[] = {
        {1.0f, 1.0f},
        {2.0f, 1.0f},
        {0.1f, 2.0f / 3.0f},
        {0.001f, 0.0f},
        {0.0005f, 0.0f},
        {0.0f, 0.0f},
        {0.5f, static_cast<float>((60.0 - 6.020599913) / 60.0)},
    };
    for (const Case& c : cases)
    {
        // Each case needs new meters, because a level falls slowly: 0.1 straight after 2.0 would
        // still show almost full instead of 2/3.
        Meters m;
        m.output.peaks = {c.peak, 0.0f};
        m.clock->tick();
        EXPECT_NEAR(m.left->getLevel(), c.shown, 1e-5f) << c.peak;
        EXPECT_FLOAT_EQ(m.right->getLevel(), 0.0f);
    }
}

TEST(MasterLevelPresenter, RisesAtOnceAndFallsByOneHundredTwentiethPerTick)
{
    Meters m;
    EXPECT_EQ(m.left->getCalls(), std::vector<float>{0.0f}); // shown at construction
    m.output.peaks = {1.0f, 0.1f};
    m.clock->tick();
    m.output.peaks = {0.0f, 0.0f};
    m.clock->tick(3);

    const auto& left = m.left->getCalls();
    // One call from construction plus one for each of the four ticks, so index 1 is the tick that
    // saw the full peak.
    ASSERT_EQ(left.size(), 5u);
    EXPECT_FLOAT_EQ(left[1], 1.0f);
    // A step is 1/120 of the whole meter: 1 - 1/120 = 0.991667, then 0.983333, then 0.975.
    EXPECT_NEAR(left[2], 0.991667f, 1e-5f);
    EXPECT_NEAR(left[3], 0.983333f, 1e-5f);
    EXPECT_NEAR(left[4], 0.975f, 1e-5f);
    // The right meter falls by the same fixed step from its own start: 0.666667 - 0.025 =
    // 0.641667.
    EXPECT_NEAR(m.right->getLevel(), 2.0f / 3.0f - 3.0f / 120.0f, 1e-5f);

    // A louder block in the middle of the fall shows at once.
    m.output.peaks = {1.0f, 1.0f};
    m.clock->tick();
    EXPECT_FLOAT_EQ(m.left->getLevel(), 1.0f);
    EXPECT_FLOAT_EQ(m.right->getLevel(), 1.0f);
}

TEST(MasterLevelPresenter, FallsToEmptyAndStopsThere)
{
    Meters m;
    m.output.peaks = {1.0f, 1.0f};
    m.clock->tick();
    m.output.peaks = {0.0f, 0.0f};
    // After 119 steps of 1/120 about 0.0083 is left, so the meter must not be empty yet.
    m.clock->tick(119);
    EXPECT_GT(m.left->getLevel(), 0.0f);
    // The first of these ticks uses up the remainder and the second would go below zero if the
    // fall did not stop there.
    m.clock->tick(2);
    EXPECT_FLOAT_EQ(m.left->getLevel(), 0.0f);
    for (const float level : m.left->getCalls())
        EXPECT_GE(level, 0.0f);
}
