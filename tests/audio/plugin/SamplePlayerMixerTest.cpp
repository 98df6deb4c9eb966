/*
 * Checks the mixer that ties gestures to the engine's sample players, through the commands it
 * posts and through the audio it fills in. Binding, unbinding or changing a gain puts commands
 * into the engine's ring; a test then either pops them to inspect them or processes a block so
 * that the engine consumes them. These are alternatives, since a command popped by the test no
 * longer reaches the engine. Freeing a replaced clip also needs a tick of the fake clock. Each
 * test makes these calls from one thread, so the order of posts, blocks and ticks is fixed.
 */
#include "audio/plugin/SamplePlayerMixer.h"

#include "audio/engine/EngineCommand.h"
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/model/PlayerNotFoundException.h"
#include "core/rendering/GestureRenderStates.h"
#include "tests/fakes/FakeClock.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using qv::orvela::SamplePlayerMixer;
using qv::orvela::audio::EngineCommand;
using qv::orvela::audio::EngineCommandCode;
using qv::orvela::core::AudioClip;
using qv::orvela::core::Gesture;
using qv::orvela::core::GestureRenderStates;
using qv::orvela::core::ISamplePlayer;
using qv::orvela::core::PlayerNotFoundException;
using qv::orvela::test::FakeClock;

// A command carries its code as a plain integer, which a scoped enum doesn't compare with, hence
// the cast.
constexpr auto code(EngineCommandCode c)
{
    return static_cast<std::uint32_t>(c);
}

// One channel at a constant value, so the expected output level is that value at whichever frame a
// test reads.
std::shared_ptr<const AudioClip> mixerClip(std::size_t frames, float value)
{
    return std::make_shared<const AudioClip>(std::vector<std::vector<float>>{std::vector<float>(frames, value)},
                                             48000.0);
}

// A mixer on a clock the test ticks by hand. The bindings make framework timers of their own,
// hence the framework's message side.
class SamplePlayerMixerTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI framework;
    GestureRenderStates renderStates;
    // Not owned: the mixer holds the clock, so this dangles once the mixer is reset. It must stay
    // declared above the mixer, whose initializer calls makeMixer and sets it; declared below, its
    // own nullptr initializer would run later and wipe the address.
    FakeClock* clock = nullptr;
    std::unique_ptr<SamplePlayerMixer> mixer = makeMixer();
    // Declared after the mixer, the gestures would be destroyed before it, members going in
    // reverse order. That is why TearDown resets the mixer explicitly.
    Gesture first{"first", 60};
    Gesture second{"second", 62};

    std::unique_ptr<SamplePlayerMixer> makeMixer()
    {
        auto owned = std::make_unique<FakeClock>();
        // The address is taken before the move below leaves the unique_ptr empty.
        clock = owned.get();
        return std::make_unique<SamplePlayerMixer>(std::move(owned), &renderStates);
    }

    void TearDown() override { mixer.reset(); } // bindings go before the gestures they follow

    // Takes every command waiting in the engine's ring, as the audio thread would.
    std::vector<EngineCommand> takeCommands()
    {
        // Popping empties the ring, so tests also call this and drop the result, to discard what
        // bind posted before they look at a later step.
        std::vector<EngineCommand> commands;
        EngineCommand command;
        while (mixer->getEngine().getCommandQueue().pop(command))
            commands.push_back(command);
        return commands;
    }

    static std::size_t count(const std::vector<EngineCommand>& commands, EngineCommandCode which)
    {
        return static_cast<std::size_t>(std::count_if(commands.begin(), commands.end(),
                                                      [&](const EngineCommand& c) { return c.code == code(which); }));
    }

    void processBlock(int frames)
    {
        juce::AudioBuffer<float> buffer(2, frames);
        buffer.clear();
        mixer->process(buffer);
    }
};

TEST_F(SamplePlayerMixerTest, BindingTwiceKeepsOneBindingAndRebindingPutsTheGestureLast)
{
    mixer->bind(first);
    mixer->bind(second);
    mixer->bind(first);
    EXPECT_EQ(mixer->getBoundGestures(), (std::vector<Gesture*>{&first, &second}));

    // One binding means one gain synchronizer: a change reaches the player once.
    takeCommands();
    // The commands from binding are already drained, so a second synchronizer left by the repeated
    // bind would show here as a count of 2.
    first.getMix().gain->set(-6.0f);
    EXPECT_EQ(count(takeCommands(), EngineCommandCode::SetGain), 1u);

    // The list goes from first, second to second alone, and the new bind appends first at the end.
    mixer->unbind(&first);
    mixer->bind(first);
    EXPECT_EQ(mixer->getBoundGestures(), (std::vector<Gesture*>{&second, &first}));
    EXPECT_TRUE(mixer->isBound(&first));
    EXPECT_TRUE(mixer->isBound(&second));
}

TEST_F(SamplePlayerMixerTest, BindWiresTheGestureToThePlayerOfTheKeyItHadAtBindTime)
{
    // Set before binding, so the command found below shows that bind posts the gain the gesture
    // already has: -20 dB is 10^(-20/20) = 0.1 as a linear factor.
    first.getMix().gain->set(-20.0f);
    mixer->bind(first);

    const auto commands = takeCommands();
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(commands.empty());
    for (const auto& command : commands)
        EXPECT_EQ(command.playerIndex, 60u) << "command " << command.code;
    const auto gain = std::find_if(commands.begin(), commands.end(),
                                   [](const EngineCommand& c) { return c.code == code(EngineCommandCode::SetGain); });
    ASSERT_NE(gain, commands.end());
    EXPECT_FLOAT_EQ(gain->value, 0.1f);

    // Both sides are compared as ISamplePlayer pointers, so that the same base address is compared
    // whatever the layout of the engine's player class.
    EXPECT_EQ(&mixer->playerFor(&first), static_cast<ISamplePlayer*>(&mixer->getEngine().getPlayer(60)));
    // A key change reaches the mixer as unbind and bind; until then the old player stays.
    first.getKey().set(70);
    EXPECT_EQ(&mixer->playerFor(&first), static_cast<ISamplePlayer*>(&mixer->getEngine().getPlayer(60)));
    mixer->unbind(&first);
    mixer->bind(first);
    EXPECT_EQ(&mixer->playerFor(&first), static_cast<ISamplePlayer*>(&mixer->getEngine().getPlayer(70)));
}

TEST_F(SamplePlayerMixerTest, UnbindStopsThePlayerAndCutsTheGestureLoose)
{
    mixer->bind(first);
    mixer->bind(second);
    takeCommands();

    mixer->unbind(&first);
    const auto commands = takeCommands();
    EXPECT_EQ(count(commands, EngineCommandCode::Stop), 1u);
    // all_of is true for an empty list; the single Stop counted above rules that case out.
    EXPECT_TRUE(
        std::all_of(commands.begin(), commands.end(), [](const EngineCommand& c) { return c.playerIndex == 60; }));
    EXPECT_FALSE(mixer->isBound(&first));
    EXPECT_EQ(mixer->getBoundGestures(), std::vector<Gesture*>{&second});

    // The gesture outlives its binding and can still change; silence in the ring shows that its
    // gain is no longer followed.
    first.getMix().gain->set(-3.0f);
    EXPECT_TRUE(takeCommands().empty());

    // Unbinding what is not bound changes nothing.
    mixer->unbind(&first);
    mixer->unbind(nullptr);
    EXPECT_TRUE(takeCommands().empty());
    EXPECT_EQ(mixer->getBoundGestures(), std::vector<Gesture*>{&second});
}

TEST_F(SamplePlayerMixerTest, PlayerForAGestureWithoutBindingThrowsAndChangesNothing)
{
    mixer->bind(second);
    // The casts give both entries one type, which the braced list needs to be deduced; the null
    // entry must throw like the unbound gesture.
    for (const Gesture* gesture : {static_cast<const Gesture*>(&first), static_cast<const Gesture*>(nullptr)})
    {
        try
        {
            mixer->playerFor(gesture);
            ADD_FAILURE() << "expected PlayerNotFoundException";
        }
        catch (const PlayerNotFoundException& e)
        {
            EXPECT_STREQ(e.what(), "no player is bound to the gesture");
        }
    }
    EXPECT_EQ(mixer->getBoundGestures(), std::vector<Gesture*>{&second});
}

TEST_F(SamplePlayerMixerTest, PlayersByKeyAndTheEditorPlayersAreTheEnginesOwn)
{
    // Both ends of the key range and one key inside it: a key is its player's index, and the two
    // preview players follow at 128 and 129.
    for (int key : {0, 60, 127})
        EXPECT_EQ(mixer->playerForKey(key), static_cast<ISamplePlayer*>(&mixer->getEngine().getPlayer(key)));
    EXPECT_EQ(&mixer->getTrimPreviewPlayer(), &mixer->getEngine().getPlayer(128));
    EXPECT_EQ(&mixer->getEditorPreviewPlayer(), &mixer->getEngine().getPlayer(129));
    EXPECT_EQ(&mixer->getHostFrameConverter(), &mixer->getEngine().getHostFrameConverter());
}

TEST_F(SamplePlayerMixerTest, AReplacedClipIsFreedOnlyAfterTheEngineReleasedIt)
{
    mixer->prepare(48000.0, 256);
    auto clip = mixerClip(4800, 0.5f);
    // Watches the clip without keeping it alive. The move below gives away the test's own
    // reference, which would otherwise stop the watch from ever expiring.
    const std::weak_ptr<const AudioClip> watch = clip;
    first.setRenderedClip(std::move(clip));
    mixer->bind(first);
    processBlock(256); // the engine takes the clip

    // The binding posts the clear and hands the clip to the mixer's retirement.
    first.setRenderedClip(nullptr);
    EXPECT_TRUE(mixer->hasPendingCommands()) << "the clear is still in the ring";
    // This tick comes before the engine has processed the clear, so retirement must keep the clip.
    // The same tick after the next block frees it.
    clock->tick();
    EXPECT_FALSE(watch.expired()) << "freed while the engine could still play it";

    const std::uint64_t before = mixer->getProcessCount();
    processBlock(256);
    EXPECT_EQ(mixer->getProcessCount(), before + 1);
    EXPECT_FALSE(mixer->isProcessing());
    EXPECT_FALSE(mixer->hasPendingCommands());
    clock->tick();
    EXPECT_TRUE(watch.expired()) << "the engine reported the clip released";
}

TEST_F(SamplePlayerMixerTest, ProcessFillsAtMostSixteenChannelsAndTakesEmptyBlocks)
{
    mixer->prepare(48000.0, 512);
    // The player gets a raw pointer, so this reference must last until the engine has handled the
    // stop at the end.
    const auto clip = mixerClip(48000, 0.5f);
    auto& player = mixer->getEngine().getPlayer(5);
    ASSERT_TRUE(player.setBinauralClip(clip.get()));
    player.startAt(0);

    juce::AudioBuffer<float> buffer(20, 300);
    // Channels 16 to 19 are expected to be left alone, so they must start at zero for the check
    // below to mean anything.
    buffer.clear();
    mixer->process(buffer);
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_FLOAT_EQ(buffer.getSample(channel, 299), 0.5f) << "channel " << channel;
    for (int channel = 16; channel < 20; ++channel)
        EXPECT_EQ(buffer.getMagnitude(channel, 0, 300), 0.0f) << "channel " << channel;
    EXPECT_NEAR(mixer->getOutputLevel().getLevel(0), 0.5f, 1.0e-6f);

    const std::uint64_t before = mixer->getProcessCount();
    juce::AudioBuffer<float> noFrames(2, 0), noChannels(0, 64);
    mixer->process(noFrames);
    mixer->process(noChannels);
    // Blocks without frames or without channels still count as processed.
    EXPECT_EQ(mixer->getProcessCount(), before + 2);

    // Stop the player before the clip goes, as a binding would.
    player.stop();
    processBlock(512);
}

// The count the editor's clocks wake on follows every player the engine has: the keys' and the
// editors' previews alike.
TEST_F(SamplePlayerMixerTest, ThePlaybackActivityCountsTheNotesAndEndsOfEveryPlayer)
{
    mixer->prepare(48000.0, 256);
    const auto clip = mixerClip(200, 0.5f);
    auto& activity = mixer->getPlaybackActivity();
    for (auto* player : {mixer->playerForKey(64), static_cast<ISamplePlayer*>(&mixer->getEditorPreviewPlayer())})
        ASSERT_TRUE(player->setBinauralClip(clip.get()));

    mixer->playerForKey(64)->startAt(0);
    processBlock(128);
    EXPECT_EQ(activity.getChangeCount(), 1u);
    EXPECT_EQ(activity.getStartCount(64), 1u);
    mixer->getEditorPreviewPlayer().startAt(0);
    processBlock(256); // key 64's note ends; the preview's begins and ends inside one sub-block
    // Key 64 has played 128 of its 200 frames, so its last 72 fall in this block and its end is
    // one change. The preview's start and end together add one more, taking the count from 1 to 3
    // rather than 4.
    EXPECT_EQ(activity.getChangeCount(), 3u);
    EXPECT_EQ(activity.getStartCount(129), 1u);
    EXPECT_EQ(activity.getStartCount(63), 0u);
}

TEST_F(SamplePlayerMixerTest, PrepareSetsTheLatencyOfTheHostRate)
{
    // At 48000 Hz, the rate of the clips used here, no latency is expected; a host rate below or
    // above it must report some. The exact amount isn't pinned down.
    mixer->prepare(48000.0, 512);
    EXPECT_EQ(mixer->getLatencySamples(), 0u);
    mixer->prepare(44100.0, -1); // a negative block size counts as none
    EXPECT_GT(mixer->getLatencySamples(), 0u);
    mixer->prepare(96000.0, 1024);
    EXPECT_GT(mixer->getLatencySamples(), 0u);
    processBlock(1024);
    mixer->releaseResources();
}

} // namespace
