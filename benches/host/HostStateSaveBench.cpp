// A host's save of the instrument's state, asked for on a thread of the host's own while the
// host's message loop turns, as DAWs save sessions (straight on the plug-in's component: the
// framework's host would hold its own message thread through the call). The instrument writes
// its open room first, with the message thread's rights, which on that thread it has to wait for.
// Two instances live in the framework's VST3 host with their editors open, each on a room of its
// own, and the first one's editor is closed; the second's state is saved. While the plug-in's
// editors are open the host's thread is the plug-in's message thread, and the host's run loop
// must go on serving it once one editor is gone: otherwise every save waits out its bound and
// writes no room.
//
// Needs the built Orvela.vst3 and a display; run from the build folder:
//   ../../scripts/run-on-display.sh benches/orvela_host_bench
#include "benches/editor/BenchFramework.h"

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <public.sdk/source/common/memorystream.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace
{

juce::File bundle()
{
    return juce::File(ORVELA_VST3_MODULE_DIR).getParentDirectory().getParentDirectory();
}

/** A fresh HOME for the instrument's rooms, removed when the program ends. */
struct FreshHome
{
    FreshHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvela-host-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        folder = pattern;
        ::setenv("HOME", folder.c_str(), 1);
    }

    ~FreshHome()
    {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }

    std::string folder;
};

void runHostLoopFor(int ms)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(ms);
    while (juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
}

// A room of one gesture in the instrument's folder, and a host's saved state that names it.
juce::MemoryBlock sessionOfNewRoom(const std::string& roomId)
{
    const auto folder = std::filesystem::path(std::getenv("HOME")) / ".config" / "Kestrune" / "Orvela" / roomId;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "room.json") << "{\n  \"name\": \"Bench\",\n  \"gestures\": [\n"
                                           "    {\"name\": \"Gesture\", \"midiNote\": 60}\n  ]\n}";
    juce::XmlElement state("VST3PluginState");
    state.createNewChildElement("IComponent")
        ->addTextElement(juce::MemoryBlock(roomId.data(), roomId.size()).toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary(state, hostState);
    return hostState;
}

/** The two instances, the first one's editor opened and closed again, the second's open. Made
    once; nothing shuts the framework down (BenchFramework). */
struct HostWithOneEditorClosed
{
    HostWithOneEditorClosed()
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile(found, bundle().getFullPathName());
        if (found.isEmpty())
            return;
        const char* rooms[] = {"5a6f3f9e-4f7a-4c39-9a59-3c3c1e1d2b80", "6b6f3f9e-4f7a-4c39-9a59-3c3c1e1d2b81"};
        for (int i = 0; i < 2; ++i)
        {
            juce::String error;
            instances[i] = format.createInstanceFromDescription(*found[0], 48000.0, 256, error);
            if (instances[i] == nullptr)
                return;
            const auto session = sessionOfNewRoom(rooms[i]);
            instances[i]->setStateInformation(session.getData(), static_cast<int>(session.getSize()));
            editors[i].reset(instances[i]->createEditorIfNeeded());
            if (editors[i] == nullptr)
                return;
            windows[i].setBounds(20 + 40 * i, 20 + 40 * i, editors[i]->getWidth(), editors[i]->getHeight());
            windows[i].addAndMakeVisible(*editors[i]);
            windows[i].addToDesktop(0);
            windows[i].setVisible(true);
        }
        runHostLoopFor(2000);
        editors[0].reset();
        windows[0].removeFromDesktop();
        runHostLoopFor(500);
        ready = true;
    }

    qv::orvela::bench::BenchFramework framework;
    std::unique_ptr<juce::AudioPluginInstance> instances[2];
    juce::Component windows[2];
    std::unique_ptr<juce::AudioProcessorEditor> editors[2];
    bool ready = false;
};

void BM_HostThreadStateSaveBesideAClosedEditor(benchmark::State& state)
{
    static FreshHome home;
    static HostWithOneEditorClosed host;
    if (!host.ready)
    {
        state.SkipWithError("the plug-in's editors could not be opened (built bundle? display?)");
        return;
    }
    auto* component = static_cast<Steinberg::Vst::IComponent*>(host.instances[1]->getPlatformSpecificData());
    for (auto _ : state)
    {
        std::atomic<bool> done{false};
        double seconds = 0.0;
        std::size_t bytes = 0;
        std::thread hostThread(
            [&]
            {
                const auto start = std::chrono::steady_clock::now();
                Steinberg::MemoryStream saved;
                component->getState(&saved);
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                bytes = static_cast<std::size_t>(saved.getSize());
                done = true;
            });
        while (!done)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        hostThread.join();
        benchmark::DoNotOptimize(bytes);
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_HostThreadStateSaveBesideAClosedEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
