// Hosts the built Orvela.vst3 the way a DAW does, through the framework's own VST3 hosting:
// the bundle is scanned, instantiated, offered bus layouts, prepared at the common rates and
// fed odd-sized blocks with MIDI. Nothing of the plug-in is linked in; only its module is loaded.
#include "audio/OutputResampler.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

juce::File bundle()
{
    return juce::File(ORVELA_VST3_MODULE_DIR).getParentDirectory().getParentDirectory();
}

// One framework and one fresh home for the whole program: the plug-in keeps its rooms in the
// user's application data folder, so HOME and TMPDIR point into a folder removed at the end.
class HostEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        std::signal(SIGPIPE, SIG_IGN);
        std::string pattern = (std::filesystem::temp_directory_path() / "orvela-host-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        home = pattern;
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("TMPDIR", home.c_str(), 1);
        framework = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        framework.reset();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }

private:
    std::string home;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> framework;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new HostEnvironment);

class Vst3Host : public ::testing::Test
{
protected:
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;

    void SetUp() override
    {
        ASSERT_TRUE(bundle().isDirectory()) << bundle().getFullPathName();
        format.findAllTypesForFile(found, bundle().getFullPathName());
        ASSERT_EQ(found.size(), 1) << "one plug-in class in " << bundle().getFullPathName();
    }

    std::unique_ptr<juce::AudioPluginInstance> instantiate(double sampleRate, int blockSize)
    {
        juce::String error;
        auto instance = format.createInstanceFromDescription(*found[0], sampleRate, blockSize, error);
        EXPECT_NE(instance, nullptr) << error;
        return instance;
    }

    static juce::AudioProcessor::BusesLayout layout(juce::AudioChannelSet output,
                                                    juce::Array<juce::AudioChannelSet> inputs = {})
    {
        juce::AudioProcessor::BusesLayout l;
        l.outputBuses.add(output);
        l.inputBuses = inputs;
        return l;
    }
};

TEST_F(Vst3Host, ScanFindsTheInstrumentWithItsNameVendorCategoryAndVersion)
{
    const juce::PluginDescription& d = *found[0];
    EXPECT_EQ(d.pluginFormatName, "VST3");
    EXPECT_EQ(d.name, "Orvela");
    EXPECT_EQ(d.manufacturerName, "Kestrune");
    EXPECT_TRUE(d.category.contains("Instrument|Synth")) << d.category;
    EXPECT_TRUE(d.isInstrument);
    EXPECT_EQ(d.version, "1.0.3");
    EXPECT_EQ(d.numInputChannels, 0);
    EXPECT_EQ(d.numOutputChannels, 2);
}

TEST_F(Vst3Host, OffersOneStereoOutputNamedOutputAndNoInput)
{
    const auto instance = instantiate(48000.0, 512);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->getName(), "Orvela");
    EXPECT_TRUE(instance->acceptsMidi());
    EXPECT_FALSE(instance->producesMidi());
    EXPECT_EQ(instance->getBusCount(true), 0);
    ASSERT_EQ(instance->getBusCount(false), 1);
    EXPECT_EQ(instance->getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(instance->getBus(false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    // The reverb of the room an instance starts with (12 m cube, RT60 1.5 s): 5 ms stop fade,
    // 52 ms pre-delay, 2.4 s of responses.
    EXPECT_NEAR(instance->getTailLengthSeconds(), 0.005 + 0.052 + 2.4, 1.0e-3);
}

TEST_F(Vst3Host, AcceptsOnlyAStereoOutputWithoutInputs)
{
    const auto instance = instantiate(48000.0, 512);
    ASSERT_NE(instance, nullptr);
    using Set = juce::AudioChannelSet;
    EXPECT_TRUE(instance->checkBusesLayoutSupported(layout(Set::stereo())));
    EXPECT_FALSE(instance->checkBusesLayoutSupported(layout(Set::mono())));
    EXPECT_FALSE(instance->checkBusesLayoutSupported(layout(Set::create5point1())));
    EXPECT_FALSE(instance->checkBusesLayoutSupported(layout(Set::stereo(), {Set::stereo()})));
    EXPECT_FALSE(instance->checkBusesLayoutSupported(layout(Set::stereo(), {Set::mono()})));
    // A refused layout leaves the plug-in as it was.
    EXPECT_FALSE(instance->setBusesLayout(layout(Set::mono())));
    EXPECT_EQ(instance->getBus(false, 0)->getCurrentLayout(), Set::stereo());
}

// The host reads the latency before the plug-in is activated; the plug-in, prepared on
// activation, then announces the new latency through a restart request that reaches the host's
// message thread, as a DAW would see it. Waits for that up to a few seconds.
int settledLatency(juce::AudioPluginInstance& instance, int expected)
{
    const auto end = juce::Time::getMillisecondCounter() + 5000;
    while (instance.getLatencySamples() != expected && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    return instance.getLatencySamples();
}

TEST_F(Vst3Host, ReportsTheOutputConversionDelayAsLatencyAtEveryRate)
{
    const auto instance = instantiate(48000.0, 512);
    ASSERT_NE(instance, nullptr);
    for (double rate : {44100.0, 48000.0, 96000.0, 48000.0})
    {
        instance->prepareToPlay(rate, 512);
        qv::orvela::audio::OutputResampler resampler;
        resampler.prepare(rate, 512);
        const auto expected = static_cast<int>(resampler.getLatency());
        EXPECT_EQ(settledLatency(*instance, expected), expected) << "at " << rate << " Hz";
        if (rate == 48000.0)
            EXPECT_EQ(expected, 0);
        else
            EXPECT_GT(expected, 0) << "at " << rate << " Hz";
        instance->releaseResources();
    }
}

// Notes on several channels, velocity-0 note-ons, a controller and pitch bend, spread over the
// block; events at its first and last frame.
juce::MidiBuffer midiFor(int blockSize, int round)
{
    juce::MidiBuffer midi;
    const int last = blockSize - 1;
    midi.addEvent(juce::MidiMessage::noteOn(1 + round % 16, 60 + round % 12, static_cast<juce::uint8>(100)), 0);
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, 90), last / 3);
    midi.addEvent(juce::MidiMessage::pitchWheel(16, 9000), last / 2);
    midi.addEvent(juce::MidiMessage::noteOn(16, 61, static_cast<juce::uint8>(0)), last / 2);
    midi.addEvent(juce::MidiMessage::noteOff(1, 60 + (round + 5) % 12), last);
    return midi;
}

TEST_F(Vst3Host, RendersFiniteAudioFromOddBlocksWithMidiAtEveryRate)
{
    const auto instance = instantiate(44100.0, 1024);
    ASSERT_NE(instance, nullptr);
    instance->enableAllBuses();
    for (double rate : {44100.0, 48000.0, 96000.0})
    {
        instance->setRateAndBufferSizeDetails(rate, 1024);
        instance->prepareToPlay(rate, 1024);
        int round = 0;
        for (int blockSize : {1, 37, 441, 1024, 17, 999, 256, 3})
        {
            juce::AudioBuffer<float> buffer(2, blockSize);
            buffer.clear();
            juce::MidiBuffer midi = midiFor(blockSize, round++);
            instance->processBlock(buffer, midi);
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    ASSERT_TRUE(std::isfinite(buffer.getSample(channel, i)))
                        << "channel " << channel << " frame " << i << " of a " << blockSize << "-frame block at "
                        << rate << " Hz";
        }
        instance->releaseResources();
    }
}

TEST_F(Vst3Host, TwoInstancesLiveSideBySide)
{
    auto first = instantiate(48000.0, 256);
    auto second = instantiate(48000.0, 256);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->prepareToPlay(48000.0, 256);
    second->prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi = midiFor(256, 0);
    buffer.clear();
    first->processBlock(buffer, midi);
    buffer.clear();
    second->processBlock(buffer, midi);
    first.reset();
    buffer.clear();
    second->processBlock(buffer, midi);
    EXPECT_TRUE(std::isfinite(buffer.getSample(0, 255)));
}

} // namespace
