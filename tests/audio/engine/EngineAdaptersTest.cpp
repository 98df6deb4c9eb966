/*
 * Checks that each adapter setter puts exactly one command, with its value unchanged, into the
 * engine's command queue. A call goes through an adapter to the queue, and the test pops that
 * queue itself, so it sees what the engine would be handed without rendering any audio. A
 * parameterized test runs one table row per setter, with two rows for muting. A second test fills
 * the queue first and compares what the setters return with what then comes out.
 */
#include "audio/engine/AudioEngine.h"
#include "audio/engine/MasterGainAdapter.h"
#include "audio/engine/OutputMuteAdapter.h"
#include "audio/reverb/ReverbAcousticsAdapter.h"
#include "audio/reverb/ReverbDimensionsAdapter.h"
#include "dsp/factory/Factory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using qv::orvela::MasterGainAdapter;
using qv::orvela::OutputMuteAdapter;
using qv::orvela::ReverbAcousticsAdapter;
using qv::orvela::ReverbDimensionsAdapter;
using qv::orvela::audio::AudioEngine;
using qv::orvela::audio::EngineCommand;
using qv::orvela::audio::EngineCommandCode;

// The four adapters on one engine, whose ring the test reads as the audio thread would.
class EngineAdapters : public ::testing::Test
{
public:
    qv::dsp::Factory factory;
    // Members are built in declaration order: the factory before the engine constructed from it,
    // and the engine before the adapters, whose initializers dereference this pointer. An adapter
    // moved above this line would dereference a pointer that is not yet constructed.
    std::unique_ptr<AudioEngine> engine = std::make_unique<AudioEngine>(factory);
    ReverbDimensionsAdapter dimensions{*engine};
    ReverbAcousticsAdapter acoustics{*engine};
    MasterGainAdapter masterGain{*engine};
    OutputMuteAdapter mute{*engine};

    // Pops until the queue reports empty, so a second call returns only what was posted after the
    // first.
    std::vector<EngineCommand> takeCommands()
    {
        std::vector<EngineCommand> commands;
        EngineCommand command;
        while (engine->getCommandQueue().pop(command))
            commands.push_back(command);
        return commands;
    }
};

struct AdapterCase
{
    std::string name;
    // Takes the fixture as an argument because the table is built before the fixture of a test
    // exists; the test passes itself in.
    std::function<bool(EngineAdapters&)> call;
    EngineCommandCode code;
    float value;
};

// A class of its own, so that the full-ring test can use the plain fixture without needing a
// parameter.
class EngineAdaptersPost : public EngineAdapters, public ::testing::WithParamInterface<AdapterCase>
{
};

TEST_P(EngineAdaptersPost, OneCommandWithTheValueUnchangedAndNothingElse)
{
    const AdapterCase& c = GetParam();
    EXPECT_TRUE(c.call(*this));

    const auto commands = takeCommands();
    // Ends the test on a wrong count, since the checks below index the first element.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].code, static_cast<std::uint32_t>(c.code));
    // Compared exactly, with no tolerance: 12.37f must come out as the same float, and
    // setMuted(true) as 1.0f.
    EXPECT_EQ(commands[0].value, c.value);
    EXPECT_EQ(commands[0].playerIndex, 0u);
    EXPECT_EQ(commands[0].payload, 0u);
    EXPECT_EQ(commands[0].dueFrame, 0u);
}

// Odd values that a unit conversion or rounding would change.
INSTANTIATE_TEST_SUITE_P(
    EngineAdapters, EngineAdaptersPost,
    ::testing::Values(AdapterCase{"Width", [](EngineAdapters& a) { return a.dimensions.setWidth(12.37f); },
                                  EngineCommandCode::SetRoomWidth, 12.37f},
                      AdapterCase{"Height", [](EngineAdapters& a) { return a.dimensions.setHeight(3.14f); },
                                  EngineCommandCode::SetRoomHeight, 3.14f},
                      AdapterCase{"Depth", [](EngineAdapters& a) { return a.dimensions.setDepth(27.5f); },
                                  EngineCommandCode::SetRoomDepth, 27.5f},
                      AdapterCase{"Absorption", [](EngineAdapters& a) { return a.acoustics.setAbsorption(0.23f); },
                                  EngineCommandCode::SetAbsorption, 0.23f},
                      AdapterCase{"HfDamping", [](EngineAdapters& a) { return a.acoustics.setHfDamping(0.41f); },
                                  EngineCommandCode::SetHfDamping, 0.41f},
                      AdapterCase{"Scattering", [](EngineAdapters& a) { return a.acoustics.setScattering(0.57f); },
                                  EngineCommandCode::SetScattering, 0.57f},
                      AdapterCase{"Rt60", [](EngineAdapters& a) { return a.acoustics.setRt60(1.75f); },
                                  EngineCommandCode::SetRt60, 1.75f},
                      AdapterCase{"MasterGain", [](EngineAdapters& a) { return a.masterGain.setGain(0.5f); },
                                  EngineCommandCode::SetMasterGain, 0.5f},
                      AdapterCase{"Muted", [](EngineAdapters& a) { return a.mute.setMuted(true); },
                                  EngineCommandCode::SetOutputMute, 1.0f},
                      AdapterCase{"Unmuted", [](EngineAdapters& a) { return a.mute.setMuted(false); },
                                  EngineCommandCode::SetOutputMute, 0.0f}),
    [](const ::testing::TestParamInfo<AdapterCase>& info) { return info.param.name; });

// A mute silences the output, so a full ring keeps it beside the ring instead of dropping it;
// an unmute that would undo it waits (its synchronizer posts it again) until the mute is taken.
TEST_F(EngineAdapters, AFullRingDropsTheChangeAndSaysSoButKeepsAMute)
{
    auto& queue = engine->getCommandQueue();
    for (std::size_t i = 0; i < queue.capacity; ++i)
        ASSERT_TRUE(queue.post(EngineCommand::make(EngineCommandCode::SetMasterGain, 0, 1.0f)));

    EXPECT_FALSE(dimensions.setWidth(5.0f));
    EXPECT_FALSE(acoustics.setRt60(2.0f));
    EXPECT_FALSE(masterGain.setGain(0.25f));
    EXPECT_TRUE(mute.setMuted(true));
    EXPECT_FALSE(mute.setMuted(false));
    const auto commands = takeCommands();
    // The ring's worth of gain commands plus the kept mute; the four refused calls left nothing
    // behind.
    ASSERT_EQ(commands.size(), queue.capacity + 1);
    EXPECT_EQ(commands.back().code, static_cast<std::uint32_t>(EngineCommandCode::SetOutputMute));
    EXPECT_EQ(commands.back().value, 1.0f);

    // Once the engine has taken the ring's contents the changes go through.
    EXPECT_TRUE(masterGain.setGain(0.25f));
    // The mute was popped with the rest, so it no longer waits and the unmute is accepted.
    EXPECT_TRUE(mute.setMuted(false));
}

} // namespace
