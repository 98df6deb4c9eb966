// The built Orvela.vst3 loaded and unloaded again and again by the framework's VST3 host, with
// its editor opened in a window each time and the CPU busy beside it, as a user does who tries
// plug-ins one after another in a DAW on a loaded machine. The descriptors the plug-in hands the
// host's run loop must only change on the host's own thread: a change from one of the plug-in's
// threads races the host through its table of descriptor handlers, and crashed hosts so.
//
// CI runs a short loop; ORVELA_LOAD_UNLOAD_CYCLES asks for a longer one (100 and more).
#include "host/HostEnvironment.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using orvela_host_tests::bundle;

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new orvela_host_tests::HostEnvironment);

constexpr int kCyclesInCi = 15;

int cycles()
{
    const char* asked = std::getenv("ORVELA_LOAD_UNLOAD_CYCLES");
    const int n = asked != nullptr ? std::atoi(asked) : 0;
    return n > 0 ? n : kCyclesInCi;
}

/** The whole program, plug-in threads included, on one core with threads that keep it busy while
    they live, so that the plug-in's own threads are late for what they were asked to do, as on
    a machine that renders beside the host. One core also leaves the others to whatever runs
    beside the test. */
class CpuLoad
{
public:
    CpuLoad()
    {
        ::sched_getaffinity(0, sizeof(all), &all);
        int first = 0;
        while (first < CPU_SETSIZE && !CPU_ISSET(first, &all))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        // Threads take the affinity of the thread that makes them: the plug-in's, made by this
        // one, run on the same core.
        ::sched_setaffinity(0, sizeof(one), &one);
        for (int i = 0; i < 2; ++i)
            threads.emplace_back(
                [this]
                {
                    volatile unsigned long spin = 0;
                    while (!stop.load(std::memory_order_relaxed))
                        spin = spin + 1;
                });
    }

    ~CpuLoad()
    {
        stop = true;
        for (auto& t : threads)
            t.join();
        ::sched_setaffinity(0, sizeof(all), &all);
    }

private:
    cpu_set_t all{};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
};

/** Counts the changes to the host's set of watched descriptors made on a thread other than the
    host's message thread. */
class HostRunLoopWatch : private juce::LinuxEventLoopInternal::Listener
{
public:
    HostRunLoopWatch() { juce::LinuxEventLoopInternal::registerLinuxEventLoopListener(*this); }
    ~HostRunLoopWatch() override { juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener(*this); }

    int changesFromOtherThreads() const { return fromOtherThreads.load(); }

private:
    void fdCallbacksChanged() override
    {
        if (!juce::MessageManager::existsAndIsCurrentThread())
            ++fromOtherThreads;
    }

    std::atomic<int> fromOtherThreads{0};
};

void pump(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

/** One load: the instance's editor is shown in a window at once, as a host that opens it with
    the instance does, the instance plays a note (every fifth time: preparing the engine takes
    most of a cycle), the editor is closed and the instance released. The pauses between the
    steps vary, so that the plug-in's threads are caught at different points of their work. */
void loadShowPlayAndUnload(juce::VST3PluginFormat& format, const juce::PluginDescription& description, int cycle)
{
    juce::String error;
    auto instance = format.createInstanceFromDescription(description, 48000.0, 256, error);
    ASSERT_NE(instance, nullptr) << "cycle " << cycle << ": " << error;
    std::unique_ptr<juce::AudioProcessorEditor> editor(instance->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr) << "cycle " << cycle;
    editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible(true);

    const bool plays = cycle % 5 == 0;
    if (plays)
    {
        instance->enableAllBuses();
        instance->prepareToPlay(48000.0, 256);
        juce::AudioBuffer<float> buffer(2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(100)), 0);
        instance->processBlock(buffer, midi);
    }
    pump(5 + 7 * (cycle % 5));
    editor.reset();
    pump(cycle % 4);

    if (plays)
        instance->releaseResources();
    instance.reset();
    pump(cycle % 2);
}

TEST(Vst3HostLoadUnload, SurvivesLoadingShowingAndUnloadingInALoopUnderCpuLoad)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, bundle().getFullPathName());
    ASSERT_EQ(found.size(), 1) << bundle().getFullPathName();

    const int total = cycles();
    HostRunLoopWatch watch;
    CpuLoad load;
    for (int cycle = 0; cycle < total; ++cycle)
    {
        loadShowPlayAndUnload(format, *found[0], cycle);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_EQ(watch.changesFromOtherThreads(), 0)
            << "the plug-in changed the host's watched descriptors from one of its own threads, by cycle " << cycle;
    }
    std::printf("%d load/unload cycles\n", total);
}

} // namespace
