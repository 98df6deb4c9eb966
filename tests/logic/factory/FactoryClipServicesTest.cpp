/*
 * Checks that the factory hands out the real clip level meter and clip retirement, and that the
 * retirement runs on the clock and the clip source it was given. Each service is tested for its
 * concrete class first, then used once through its interface.
 */
#include "core/factory/IPresenter.h"
#include "core/factory/ISynchronizer.h"
#include "core/model/AudioClip.h"
#include "core/rendering/ClipLevelMeter.h"
#include "core/rendering/ClipRetirement.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeReleasedClipSource.h"
#include "logic/factory/Factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace
{

using namespace qv::orvela::core;
using qv::orvela::test::FakeClock;
using qv::orvela::test::FakeReleasedClipSource;

// Owners destroy presenters and synchronizers through these interfaces alone.
static_assert(std::has_virtual_destructor_v<IPresenter>);
static_assert(std::has_virtual_destructor_v<ISynchronizer>);

TEST(FactoryClipServices, ClipLevelMeterIsTheCoreMeter)
{
    auto meter = Factory().createClipLevelMeter();
    ASSERT_NE(dynamic_cast<ClipLevelMeter*>(meter.get()), nullptr);
    const AudioClip clip({std::vector<float>(4800, 1.0f)}, 48000.0);
    EXPECT_EQ(meter->measureLevels(clip, 0.5f, 0.0f), (std::vector<float>{1.0f}));
}

TEST(FactoryClipServices, ClipRetirementTicksOnTheClockItWasGiven)
{
    FakeReleasedClipSource source;
    bool clockDestroyed = false;
    auto clock = std::make_unique<FakeClock>(&clockDestroyed);
    // Taken before the move below: the retirement then owns the clock, and this reference is valid
    // only until retirement.reset().
    FakeClock& ticks = *clock;

    auto retirement = Factory().createClipRetirement(std::move(clock), source);
    ASSERT_NE(dynamic_cast<ClipRetirement*>(retirement.get()), nullptr);

    auto clip = makeSharedClip(AudioClip({{0.5f}}, 48000.0));
    // Watches the clip without keeping it alive. The shared pointer that lock() gives further down
    // lasts for one statement only, so it cannot delay the clip's end.
    const std::weak_ptr<const AudioClip> watched = clip;
    retirement->retire(std::move(clip));
    EXPECT_EQ(ticks.getListenerCount(), 1u);
    source.release(watched.lock().get());
    ticks.tick();
    EXPECT_TRUE(watched.expired());

    retirement.reset();
    EXPECT_TRUE(clockDestroyed);
}

} // namespace
