// Hosts the built Orvela.vst3 the way a DAW does, through the framework's own VST3 hosting:
// the bundle is scanned, instantiated, offered bus layouts, prepared at the common rates and
// fed odd-sized blocks with MIDI. Nothing of the plug-in is linked in; only its module is loaded.
#include "audio/resampling/OutputResampler.h"
#include "core/model/RoomModel.h"
#include "core/rooms/names/Uuid.h"
#include "host/HostEnvironment.h"
#include "host/ScreenRegion.h"
#include "host/StuckTestReport.h"
#include "host/ThreadWakeUps.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "support/OwnTimeStopwatch.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <public.sdk/source/common/memorystream.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using orvela_host_tests::bundle;

// A bound for what the host's loop brings about in moments on a quiet machine: a loaded one may
// take seconds, and only a failure reaches it.
constexpr juce::uint32 kEventuallyMs = 30000;

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new orvela_host_tests::HostEnvironment);
// Well before CTest's time-out ends a test that blocks for good, it says where each thread stood.
[[maybe_unused]] const bool stuckTestsReported =
    (::testing::UnitTest::GetInstance()->listeners().Append(
         new orvela_host_tests::StuckTestReport(std::chrono::seconds(240))),
     true);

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
    const auto end = juce::Time::getMillisecondCounter() + kEventuallyMs;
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

// ---- saved state -----------------------------------------------------------------------------

// What a VST3 host keeps for the instrument: the component's bytes, in base 64, inside the state
// that the framework's host writes.
juce::MemoryBlock hostStateHolding(const juce::MemoryBlock& componentBytes)
{
    juce::XmlElement state("VST3PluginState");
    state.createNewChildElement("IComponent")->addTextElement(componentBytes.toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary(state, hostState);
    return hostState;
}

juce::MemoryBlock componentBytesOf(juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation(hostState);
    juce::MemoryBlock componentBytes;
    if (const auto state =
            juce::AudioProcessor::getXmlFromBinary(hostState.getData(), static_cast<int>(hostState.getSize())))
        if (const auto* component = state->getChildByName("IComponent"))
            componentBytes.fromBase64Encoding(component->getAllSubText());
    return componentBytes;
}

constexpr const char* kPrivateDataMagic = "JUCEPrivateData";

// The trailer the wrapper puts after the plug-in's own state: a zero marker, the private tree,
// the tree's size as a 64-bit integer and the magic text. The size written is the caller's.
juce::MemoryBlock withTrailer(const std::string& pluginBytes, const juce::MemoryBlock& tree, std::uint64_t statedSize)
{
    juce::MemoryOutputStream out;
    out.write(pluginBytes.data(), pluginBytes.size());
    out.writeInt64(0);
    out.write(tree.getData(), tree.getSize());
    out.writeInt64(static_cast<juce::int64>(statedSize));
    out << kPrivateDataMagic;
    return out.getMemoryBlock();
}

// A private tree as the wrapper writes it (type, property count, properties, child count), with
// counts chosen by the caller.
juce::MemoryBlock privateTree(int propertyCount, int childCount, bool withBypassFlag)
{
    juce::MemoryOutputStream out;
    out.writeString(kPrivateDataMagic);
    out.writeCompressedInt(propertyCount);
    if (withBypassFlag)
    {
        out.writeString("Bypass");
        juce::var(true).writeToStream(out);
    }
    out.writeCompressedInt(childCount);
    return out.getMemoryBlock();
}

// The 63 bytes of a damaged session: 40 random bytes, a private-data size of 0x7fffffff that the
// bytes do not hold, and the magic text.
juce::MemoryBlock damagedSessionBytes()
{
    juce::MemoryOutputStream out;
    juce::Random random(30);
    for (int i = 0; i < 40; ++i)
        out.writeByte(static_cast<char>(random.nextInt(256)));
    out.writeInt64(0x7fffffff);
    out << kPrivateDataMagic;
    return out.getMemoryBlock();
}

struct ForgedState
{
    const char* what;
    juce::MemoryBlock bytes;
};

std::vector<ForgedState> forgedStates()
{
    const juce::MemoryBlock emptyTree = privateTree(0, 0, false);
    const std::string junk(24, 'x');
    const auto fits = static_cast<std::uint64_t>(emptyTree.getSize());
    return {
        {"the 63 bytes of a damaged session", damagedSessionBytes()},
        {"a private size of 2^64 - 1", withTrailer(junk, emptyTree, ~std::uint64_t{0})},
        {"a private size one byte larger than the state", withTrailer("", emptyTree, fits + 9)},
        {"a private size that reaches into the zero marker", withTrailer(junk, emptyTree, fits + 4)},
        {"a private tree claiming 2^31 - 1 properties", withTrailer(junk, privateTree(0x7fffffff, 0, false), fits)},
        {"a private tree claiming 2^31 - 1 children",
         withTrailer(junk, privateTree(1, 0x7fffffff, true), privateTree(1, 0x7fffffff, true).getSize())},
        {"only the magic text",
         []
         {
             juce::MemoryOutputStream out;
             out << kPrivateDataMagic;
             return out.getMemoryBlock();
         }()},
    };
}

// The plug-in's own part of a state: what precedes the wrapper's zero marker.
std::string pluginPartOf(const juce::MemoryBlock& componentBytes)
{
    const auto* bytes = static_cast<const char*>(componentBytes.getData());
    const auto trailer = std::strlen(kPrivateDataMagic) + 2 * sizeof(std::int64_t);
    if (componentBytes.getSize() < trailer)
        return std::string(bytes, componentBytes.getSize());
    std::uint64_t treeSize = 0;
    std::memcpy(&treeSize, bytes + componentBytes.getSize() - std::strlen(kPrivateDataMagic) - sizeof(treeSize),
                sizeof(treeSize));
    return std::string(bytes, componentBytes.getSize() - trailer - static_cast<std::size_t>(treeSize));
}

bool rendersFiniteAudio(juce::AudioPluginInstance& instance)
{
    instance.prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> buffer(2, 256);
    buffer.clear();
    juce::MidiBuffer midi = midiFor(256, 0);
    instance.processBlock(buffer, midi);
    instance.releaseResources();
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 256; ++i)
            if (!std::isfinite(buffer.getSample(channel, i)))
                return false;
    return true;
}

TEST_F(Vst3Host, ADamagedSavedStateOpensNothingAndLeavesTheInstanceWorking)
{
    const auto instance = instantiate(48000.0, 256);
    ASSERT_NE(instance, nullptr);
    for (const auto& forged : forgedStates())
    {
        const juce::MemoryBlock hostState = hostStateHolding(forged.bytes);
        // Its own time: what a loaded machine adds while the call waits for a processor drops out.
        const qv::testing::OwnTimeStopwatch watch;
        instance->setStateInformation(hostState.getData(), static_cast<int>(hostState.getSize()));
        EXPECT_LT(watch.elapsed(), std::chrono::seconds(2)) << forged.what;
        EXPECT_EQ(pluginPartOf(componentBytesOf(*instance)), "") << forged.what << ": no room is open";
        EXPECT_TRUE(rendersFiniteAudio(*instance)) << forged.what;
    }
}

// A room folder in the instrument's application data folder, as the app writes one.
void writeRoom(const std::string& roomId, const std::string& name)
{
    const auto folder = std::filesystem::path(std::getenv("HOME")) / ".config" / "Kestrune" / "Orvela" / roomId;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "room.json") << "{\r\n  \"name\": \"" << name << "\",\r\n  \"gestures\": []\r\n}";
}

TEST_F(Vst3Host, ASavedStateWithTheWrappersTrailerStillRestoresItsRoom)
{
    const std::string roomId = "0d6f3f9e-4f7a-4c39-9a59-3c3c1e1d2b7a";
    writeRoom(roomId, "Restored Room");
    const auto instance = instantiate(48000.0, 256);
    ASSERT_NE(instance, nullptr);
    const juce::MemoryBlock tree = privateTree(1, 0, true);
    const juce::MemoryBlock hostState = hostStateHolding(withTrailer(roomId, tree, tree.getSize()));
    instance->setStateInformation(hostState.getData(), static_cast<int>(hostState.getSize()));
    EXPECT_EQ(pluginPartOf(componentBytesOf(*instance)), roomId);
}

// ---- an edit in the editor, then the instance unloaded ---------------------------------------

// A room with one gesture on middle C, its level at 0 dB.
void writeRoomWithOneGesture(const std::string& roomId)
{
    const auto folder = std::filesystem::path(std::getenv("HOME")) / ".config" / "Kestrune" / "Orvela" / roomId;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "room.json") << "{\r\n  \"name\": \"Unload\",\r\n  \"gestures\": [\r\n"
                                           "    {\"name\": \"Knob\", \"midiNote\": 60}\r\n  ]\r\n}";
}

std::string roomFileText(const std::string& roomId)
{
    std::ifstream in(std::filesystem::path(std::getenv("HOME")) / ".config" / "Kestrune" / "Orvela" / roomId /
                     "room.json");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the host's message loop, which also serves the plug-in's window while its editor is open.
void runHostLoopFor(int ms)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(ms);
    while (juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
}

// Runs the host's loop until the condition holds; false when it still does not after the bound.
bool runHostLoopUntil(const std::function<bool()>& condition)
{
    const auto end = juce::Time::getMillisecondCounter() + kEventuallyMs;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    }
    return true;
}

// What the screen shows in a square of 40 pixels around a point (screen coordinates).
std::uint64_t screenAround(juce::Point<int> centre)
{
    return orvela_host_tests::screenRegionChecksum(centre.x - 20, centre.y - 20, 40, 40);
}

// Runs the host's loop until the square around a point of the screen shows something else than
// it did, as what a plug-in's window does shows only once it has been done.
bool runHostLoopUntilTheScreenChangesAround(juce::Point<int> centre, std::uint64_t before)
{
    return runHostLoopUntil([&] { return screenAround(centre) != before; });
}

// Runs the host's loop until the square around a point has shown the same in four looks 100 ms
// apart, or for the bound.
void runHostLoopUntilTheScreenSettlesAround(juce::Point<int> centre)
{
    const auto end = juce::Time::getMillisecondCounter() + kEventuallyMs;
    auto last = screenAround(centre);
    for (int same = 0; same < 3 && juce::Time::getMillisecondCounter() < end;)
    {
        runHostLoopFor(100);
        const auto now = screenAround(centre);
        same = now == last ? same + 1 : 0;
        last = now;
    }
}

// Shows instance's editor in a window of the host's, as a host does when the user opens it, and
// lets the host's loop serve it for a second.
std::unique_ptr<juce::AudioProcessorEditor> showEditorIn(juce::Component& window, juce::AudioPluginInstance& instance,
                                                         juce::Point<int> topLeft = {50, 50})
{
    auto editor = std::unique_ptr<juce::AudioProcessorEditor>(instance.createEditorIfNeeded());
    if (editor == nullptr)
        return editor;
    window.setBounds(topLeft.x, topLeft.y, editor->getWidth(), editor->getHeight());
    window.addAndMakeVisible(*editor);
    window.addToDesktop(0);
    window.setVisible(true);
    runHostLoopFor(1000);
    return editor;
}

// Real input at a point of the screen, through the X server, as a user's mouse gives it.
void xdotool(const std::string& arguments)
{
    ASSERT_EQ(std::system(("xdotool " + arguments + " > /dev/null").c_str()), 0) << "xdotool " << arguments;
}

std::string at(juce::Point<int> screen)
{
    return " " + std::to_string(screen.x) + " " + std::to_string(screen.y) + " ";
}

// A DAW closes the plug-in's window and unloads it as soon as the user asks, without running its
// loop in between: a knob step the editor has received must reach room.json all the same. (Input
// the host has not yet handed to the plug-in's window never reaches the editor: with no loop at
// all between the step and the unload the step is not in the model either, which
// getStateInformation shows. The loop runs only until the knob shows the step, well under the
// autosave's pause on a quiet machine.)
TEST_F(Vst3Host, AKnobStepTheEditorTookIsOnDiskWhenTheHostUnloadsAtOnce)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "the editor needs a display";
    const std::string roomId = "2b6f3f9e-4f7a-4c39-9a59-3c3c1e1d2b70";
    writeRoomWithOneGesture(roomId);
    auto instance = instantiate(48000.0, 256);
    ASSERT_NE(instance, nullptr);
    const juce::MemoryBlock state = hostStateHolding(juce::MemoryBlock(roomId.data(), roomId.size()));
    instance->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    juce::Component window;
    auto editor = showEditorIn(window, *instance);
    ASSERT_NE(editor, nullptr);

    // The gesture's card (the first of the list), then the inspector's level knob that shows for
    // it, in the editor's own layout. The step is taken once the mouse rests on the drawn knob, and
    // the loop runs until the knob shows the step.
    const auto origin = editor->getScreenPosition();
    const auto knob = origin + juce::Point<int>(707, 448);
    xdotool("mousemove --sync" + at(origin + juce::Point<int>(160, 136)) + "click 1");
    xdotool("mousemove --sync" + at(knob));
    runHostLoopUntilTheScreenSettlesAround(knob);
    const auto beforeStep = screenAround(knob);
    xdotool("click 4");
    ASSERT_TRUE(runHostLoopUntilTheScreenChangesAround(knob, beforeStep)) << "the knob did not take the step";
    editor.reset();
    instance.reset();

    const auto file = roomFileText(roomId);
    const auto gain = file.find("\"gain\": ");
    ASSERT_NE(gain, std::string::npos) << "the room was not written at all:\n" << file;
    EXPECT_GT(std::stod(file.substr(gain + 8)), 0.5) << file;
}

// ---- a session whose room can't be opened ------------------------------------------------------

std::filesystem::path roomsFolder()
{
    return std::filesystem::path(std::getenv("HOME")) / ".config" / "Kestrune" / "Orvela";
}

// The room folders other than roomId's: the rooms an instance made.
int otherRoomFolders(const std::string& roomId)
{
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(roomsFolder(), error))
        count += entry.is_directory() && entry.path().filename() != roomId ? 1 : 0;
    return count;
}

juce::MemoryBlock hostStateNaming(const std::string& roomId)
{
    return hostStateHolding(juce::MemoryBlock(roomId.data(), roomId.size()));
}

// A session names a room that can't be opened when the host restores it: its folder moved away (a
// disk not mounted), its room.json damaged, or a named pipe in its place. Every state the
// instance hands back, before and after its editor opens, must still name that room, or a session
// saved meanwhile loses its only link to it; and no room may be made in its place. Once the room
// is back, restoring the same state opens it with its gestures (a state saved then rewrites
// room.json from the open room, in the program's own layout).
TEST_F(Vst3Host, ASessionKeepsNamingItsRoomWhileTheRoomCantBeOpened)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "the editor needs a display";
    const std::string roomId = "5e6f3f9e-4f7a-4c39-9a59-3c3c1e1d2b73";
    const auto folder = roomsFolder() / roomId;
    const auto roomFile = folder / "room.json";
    const auto aside = roomsFolder().parent_path() / "aside";
    struct Case
    {
        const char* what;
        std::function<void()> breakRoom;
        std::function<void()> mendRoom;
    };
    const Case cases[] = {
        {"its folder moved away", [&] { std::filesystem::rename(folder, aside); },
         [&] { std::filesystem::rename(aside, folder); }},
        {"its room.json no JSON", [&] { std::ofstream(roomFile) << "{\"name\": \"Unload\", \"gest"; },
         [&] { writeRoomWithOneGesture(roomId); }},
        {"its room.json a named pipe",
         [&]
         {
             std::filesystem::remove(roomFile);
             ASSERT_EQ(::mkfifo(roomFile.c_str(), 0600), 0);
         },
         [&]
         {
             std::filesystem::remove(roomFile);
             writeRoomWithOneGesture(roomId);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        writeRoomWithOneGesture(roomId);
        c.breakRoom();
        const int roomsBefore = otherRoomFolders(roomId);
        const juce::MemoryBlock session = hostStateNaming(roomId);
        {
            auto instance = instantiate(48000.0, 256);
            ASSERT_NE(instance, nullptr);
            instance->setStateInformation(session.getData(), static_cast<int>(session.getSize()));
            EXPECT_EQ(pluginPartOf(componentBytesOf(*instance)), roomId) << "right after the restore";
            juce::Component window;
            auto editor = showEditorIn(window, *instance);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(pluginPartOf(componentBytesOf(*instance)), roomId) << "with the editor open";
            editor.reset();
            EXPECT_EQ(pluginPartOf(componentBytesOf(*instance)), roomId) << "after the editor closed";
        }
        EXPECT_EQ(otherRoomFolders(roomId), roomsBefore) << "a room was made in place of the session's";

        c.mendRoom();
        const auto handWritten = roomFileText(roomId);
        auto instance = instantiate(48000.0, 256);
        ASSERT_NE(instance, nullptr);
        instance->setStateInformation(session.getData(), static_cast<int>(session.getSize()));
        EXPECT_EQ(pluginPartOf(componentBytesOf(*instance)), roomId);
        const auto written = roomFileText(roomId);
        EXPECT_NE(written, handWritten) << "the room was not opened, so a save did not write it";
        EXPECT_NE(written.find("\"Knob\""), std::string::npos) << written;
        EXPECT_EQ(otherRoomFolders(roomId), roomsBefore);
    }
}

// ---- at rest -----------------------------------------------------------------------------------

// A room of the given number of soundless gestures on consecutive keys from C2, written as the
// program writes its rooms; returns its identifier.
std::string writeRoomWithGestures(int gestures)
{
    qv::orvela::core::RoomModel model(std::make_unique<qv::orvela::JsonSerializerAdapter>());
    model.getName().set("Large " + std::to_string(gestures));
    for (int g = 0; g < gestures; ++g)
        model.addGesture("Gesture " + std::to_string(g + 1), 36 + g);
    const std::string roomId = qv::orvela::core::makeUuid();
    qv::orvela::AppDataDirectoryAdapter directory;
    EXPECT_TRUE(directory.createRoomFolder(roomId) && directory.writeTextFile(roomId, "room.json", model.toJson()));
    return roomId;
}

// Every room a host opens without processing posts its settings (each gesture's mixer strip, the
// reverb, the master gain) to an engine that takes none, so a few switches between large rooms
// fill its command ring. What the ring refuses then waits for a block that does not come: the
// instance must rest on the shared 100 ms watch timer, not retry on 16 ms clocks for ever.
TEST_F(Vst3Host, RoomSwitchesThatFillTheEnginesRingWithoutAudioLeaveTheInstanceAtRest)
{
    const auto instance = instantiate(48000.0, 512);
    ASSERT_NE(instance, nullptr);
    instance->enableAllBuses();
    instance->prepareToPlay(48000.0, 512);
    constexpr int rooms = 4;
    constexpr int gesturesPerRoom = 90; // about 450 commands a room, against a ring of 1024
    for (int room = 0; room < rooms; ++room)
    {
        const std::string roomId = writeRoomWithGestures(gesturesPerRoom);
        const juce::MemoryBlock hostState = hostStateHolding(juce::MemoryBlock(roomId.data(), roomId.size()));
        instance->setStateInformation(hostState.getData(), static_cast<int>(hostState.getSize()));
        ASSERT_EQ(pluginPartOf(componentBytesOf(*instance)), roomId);
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil(1000); // the retries find the engine stopped

    // At rest the plug-in's threads wake for the watch timer alone: about ten times in a second,
    // sixty more for each 16 ms clock still retrying. A loaded machine may still be finishing the
    // switches: the instance must find a quiet second within some tries.
    long fewest = 0;
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        const long woken = orvela_host_tests::wakeUpsOfThreadsOtherThan(orvela_host_tests::hostThreadsAtStart(), 1000);
        fewest = attempt == 0 ? woken : std::min(fewest, woken);
        if (fewest < 30)
            break;
    }
    EXPECT_LT(fewest, 30) << "wake-ups in a second of the plug-in's threads, with the ring full and no audio";
    instance->releaseResources();
}

// ---- states saved and restored on a host thread ----------------------------------------------

// Some hosts save and restore states on a thread of their own while their message loop runs. The
// instance's rooms belong to its message thread (here the host's), so the calls do their work
// under that thread's lock. The framework's host holds its own message thread while it calls, so
// that lock can't be had: the calls must not wait for it for good, the state handed back must name
// the room asked for, and that room must be open once the message thread is free.
TEST_F(Vst3Host, StatesSavedAndRestoredOnAHostThreadWhileTheLoopRunsDoTheirWork)
{
    const std::string rooms[] = {"3c6f3f9e-4f7a-4c39-9a59-3c3c1e1d2b71", "4d6f3f9e-4f7a-4c39-9a59-3c3c1e1d2b72"};
    writeRoom(rooms[0], "First");
    writeRoom(rooms[1], "Second");
    const auto instance = instantiate(48000.0, 256);
    ASSERT_NE(instance, nullptr);
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Component window;
    for (const bool editorOpen : {false, true})
    {
        SCOPED_TRACE(editorOpen ? "editor open" : "no editor");
        if (editorOpen)
        {
            if (std::getenv("DISPLAY") == nullptr)
                break;
            editor = showEditorIn(window, *instance);
            ASSERT_NE(editor, nullptr);
        }
        for (const std::string& roomId : rooms)
        {
            const juce::MemoryBlock state = hostStateHolding(juce::MemoryBlock(roomId.data(), roomId.size()));
            std::string saved;
            std::atomic<bool> done{false};
            std::thread host(
                [&]
                {
                    instance->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
                    saved = pluginPartOf(componentBytesOf(*instance));
                    done = true;
                });
            const auto end = juce::Time::getMillisecondCounter() + 20000u;
            while (!done && juce::Time::getMillisecondCounter() < end)
                juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
            if (!done)
            {
                // Waiting for good: nothing more can be checked, and the thread can't be joined.
                host.detach();
                FAIL() << "the host thread's calls never returned";
            }
            host.join();
            EXPECT_EQ(saved, roomId);
            // Opened soon, also where the host held its message thread during the call.
            EXPECT_TRUE(runHostLoopUntil([&] { return pluginPartOf(componentBytesOf(*instance)) == roomId; }))
                << pluginPartOf(componentBytesOf(*instance));
        }
    }
    editor.reset();
}

// Runs call on a thread of a host's while the host's message loop goes on turning, as a host that
// saves and restores from a thread of its own without holding its message thread does.
void callFromAHostThreadWhileTheLoopTurns(const std::function<void()>& call)
{
    std::atomic<bool> done{false};
    std::thread host(
        [&]
        {
            call();
            done = true;
        });
    while (!done)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    host.join();
}

// The room file of roomId, as the instrument keeps it.
std::filesystem::path roomFileOf(const std::string& roomId)
{
    return std::filesystem::path(std::getenv("HOME")) / ".config" / "Kestrune" / "Orvela" / roomId / "room.json";
}

// The same calls straight on the plug-in's component, from a host thread, while the host's loop
// is free: the message thread (the plug-in's own, or the host's while the editor is open and the
// plug-in's descriptors are the host's to watch) must take the call's lock, so that the save
// writes the open room first and the restore opens its room before the call returns.
TEST_F(Vst3Host, StateCallsOnAHostThreadGetTheFreeMessageThreadWithTheEditorOpenOrClosed)
{
    const std::string rooms[] = {"6e6f3f9e-4f7a-4c39-9a59-3c3c1e1d2b74", "7f6f3f9e-4f7a-4c39-9a59-3c3c1e1d2b75"};
    writeRoom(rooms[0], "First");
    writeRoom(rooms[1], "Second");
    const auto instance = instantiate(48000.0, 256);
    ASSERT_NE(instance, nullptr);
    auto* component = static_cast<Steinberg::Vst::IComponent*>(instance->getPlatformSpecificData());
    ASSERT_NE(component, nullptr);
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Component window;
    for (const bool editorOpen : {false, true})
    {
        SCOPED_TRACE(editorOpen ? "editor open" : "no editor");
        if (editorOpen)
        {
            if (std::getenv("DISPLAY") == nullptr)
                break;
            editor = showEditorIn(window, *instance);
            ASSERT_NE(editor, nullptr);
        }
        for (const std::string& roomId : rooms)
        {
            std::string stateBytes = roomId;
            Steinberg::tresult restored = Steinberg::kResultFalse;
            callFromAHostThreadWhileTheLoopTurns(
                [&]
                {
                    Steinberg::MemoryStream stream(stateBytes.data(), static_cast<Steinberg::TSize>(stateBytes.size()));
                    restored = component->setState(&stream);
                });
            EXPECT_EQ(restored, Steinberg::kResultTrue);
            // A restore put off to later would still name its room; the file tells it was opened.
            std::filesystem::remove(roomFileOf(roomId));
            std::string saved;
            callFromAHostThreadWhileTheLoopTurns(
                [&]
                {
                    Steinberg::MemoryStream stream;
                    component->getState(&stream);
                    saved.assign(stream.getData(), static_cast<std::size_t>(stream.getSize()));
                });
            EXPECT_EQ(pluginPartOf(juce::MemoryBlock(saved.data(), saved.size())), roomId);
            EXPECT_TRUE(std::filesystem::exists(roomFileOf(roomId))) << "the save did not write the open room";
        }
    }
    editor.reset();
}

// ---- several instances with editors -----------------------------------------------------------

// The gestures in roomId's room.json; -1 while the file can't be read as a room.
int gesturesOnDisk(const std::string& roomId)
{
    const auto room = juce::JSON::parse(juce::String(roomFileText(roomId)));
    const auto* gestures = room["gestures"].getArray();
    return gestures == nullptr ? -1 : gestures->size();
}

// Opens roomId in instance as a host restoring its session does.
void restoreRoom(juce::AudioPluginInstance& instance, const std::string& roomId)
{
    const auto state = hostStateNaming(roomId);
    instance.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
}

// The gesture list's add button, in the editor's own layout: the edit view (6, 36, 948 x 571), the
// list's 4-pixel inset and the 26-pixel buttons 7 pixels into the 40-pixel row at its bottom.
constexpr juce::Point<int> kAddButton{6 + 4 + 13, 36 + 571 - 4 - 40 + 7 + 13};

// Two instances with their editors open in the host's windows; the first one's editor is closed
// (its view removed and destroyed). The other editor must go on answering: a click on its add
// button puts a gesture into its room, which the autosave writes within a second.
TEST_F(Vst3Host, ClosingOneInstancesEditorLeavesTheOtherEditorAnswering)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "the editors need a display";
    const std::string rooms[] = {"8a6f3f9e-4f7a-4c39-9a59-3c3c1e1d2b76", "9b6f3f9e-4f7a-4c39-9a59-3c3c1e1d2b77"};
    writeRoom(rooms[0], "First");
    writeRoom(rooms[1], "Second");
    auto first = instantiate(48000.0, 256);
    auto second = instantiate(48000.0, 256);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    restoreRoom(*first, rooms[0]);
    restoreRoom(*second, rooms[1]);
    juce::Component firstWindow;
    juce::Component secondWindow;
    auto firstEditor = showEditorIn(firstWindow, *first, {20, 20});
    auto secondEditor = showEditorIn(secondWindow, *second, {60, 60});
    ASSERT_NE(firstEditor, nullptr);
    ASSERT_NE(secondEditor, nullptr);

    firstEditor.reset();
    firstWindow.removeFromDesktop();
    const int before = gesturesOnDisk(rooms[1]);
    ASSERT_EQ(before, 0) << roomFileText(rooms[1]);
    const auto addButton = secondEditor->getScreenPosition() + kAddButton;
    xdotool("mousemove --sync" + at(addButton) + "click 1");
    EXPECT_TRUE(runHostLoopUntil([&] { return gesturesOnDisk(rooms[1]) == before + 1; }))
        << "the click on the remaining editor's add button never reached its room:\n"
        << roomFileText(rooms[1]);
    secondEditor.reset();
}

// Two instances on one room: the first holds it, the second only watches ("ROOM IN USE") and writes
// nothing of it. Once the holder is unloaded, the watcher takes the room on its claim's next try,
// whichever editors were open: a host's save then writes the room, in the instrument's own layout,
// over the short file the test wrote.
TEST_F(Vst3Host, AWatcherTakesTheRoomOnceItsHolderIsUnloadedWithItsEditorOpenOrClosed)
{
    struct Case
    {
        const char* what;
        bool holderEditorOpen;
        bool watcherEditorOpen;
        std::string roomId;
    };
    const Case cases[] = {
        {"both editors open", true, true, "a16f3f9e-4f7a-4c39-9a59-3c3c1e1d2b78"},
        {"only the holder's editor open", true, false, "b26f3f9e-4f7a-4c39-9a59-3c3c1e1d2b79"},
        {"only the watcher's editor open", false, true, "c36f3f9e-4f7a-4c39-9a59-3c3c1e1d2b7a"},
        {"no editor open", false, false, "d46f3f9e-4f7a-4c39-9a59-3c3c1e1d2b7b"},
    };
    const bool display = std::getenv("DISPLAY") != nullptr;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!display && (c.holderEditorOpen || c.watcherEditorOpen))
            continue;
        writeRoom(c.roomId, "Shared");
        const auto fromTheTest = roomFileText(c.roomId);
        const auto writtenByTheTest = [&] { return roomFileText(c.roomId) == fromTheTest; };
        auto holder = instantiate(48000.0, 256);
        auto watcher = instantiate(48000.0, 256);
        ASSERT_NE(holder, nullptr);
        ASSERT_NE(watcher, nullptr);
        restoreRoom(*holder, c.roomId);
        restoreRoom(*watcher, c.roomId);
        juce::Component holderWindow;
        juce::Component watcherWindow;
        std::unique_ptr<juce::AudioProcessorEditor> holderEditor;
        std::unique_ptr<juce::AudioProcessorEditor> watcherEditor;
        if (c.holderEditorOpen)
            holderEditor = showEditorIn(holderWindow, *holder, {20, 20});
        if (c.watcherEditorOpen)
            watcherEditor = showEditorIn(watcherWindow, *watcher, {60, 60});
        componentBytesOf(*watcher);
        ASSERT_TRUE(writtenByTheTest()) << "the watcher wrote a room another instance holds";

        holderEditor.reset();
        holderWindow.removeFromDesktop();
        holder.reset();
        ASSERT_TRUE(writtenByTheTest()) << "the holder wrote its room as it was unloaded: nothing left to see";
        EXPECT_TRUE(runHostLoopUntil(
            [&]
            {
                componentBytesOf(*watcher);
                return !writtenByTheTest();
            }))
            << "the watcher never took the room its holder let go of";
        watcherEditor.reset();
    }
}

} // namespace
