// The built Orvela.vst3 loaded and unloaded again and again by the framework's VST3 host, with
// its editor opened in a window each time and the CPU busy beside it, as a user does who tries
// plug-ins one after another in a DAW on a loaded machine. The descriptors the plug-in hands the
// host's run loop must only change on the host's own thread: a change from one of the plug-in's
// threads races the host through its table of descriptor handlers, and crashed hosts so.
//
// CI runs a short loop; ORVELA_LOAD_UNLOAD_CYCLES asks for a longer one (100 and more).
#include "host/HostEnvironment.h"
#include "host/StuckTestReport.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <public.sdk/source/common/memorystream.h>

#include <dlfcn.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using orvela_host_tests::bundle;

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new orvela_host_tests::HostEnvironment);
// Well before CTest's time-out ends a test that blocks for good, it says where each thread stood.
[[maybe_unused]] const bool stuckTestsReported =
    (::testing::UnitTest::GetInstance()->listeners().Append(
         new orvela_host_tests::StuckTestReport(std::chrono::seconds(240))),
     true);

/** The cycles of a run: those asked for in the environment, or else CI's few. */
int cycles(int inCi)
{
    const char* asked = std::getenv("ORVELA_LOAD_UNLOAD_CYCLES");
    const int n = asked != nullptr ? std::atoi(asked) : 0;
    return n > 0 ? n : inCi;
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

/** Prepares the instance as a host starting playback does and plays one block with a note-on. */
void prepareAndPlayANote(juce::AudioPluginInstance& instance)
{
    instance.enableAllBuses();
    instance.prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> buffer(2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(100)), 0);
    instance.processBlock(buffer, midi);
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
        prepareAndPlayANote(*instance);
    pump(5 + 7 * (cycle % 5));
    editor.reset();
    pump(cycle % 4);

    if (plays)
        instance->releaseResources();
    instance.reset();
    pump(cycle % 2);
}

/** Loads without an editor, as a host that renders offline or only scans does, and saves the
    instance's state: with no editor shown the host's thread is not the plug-in's message thread,
    so the state call goes through the plug-in's bounded wait for that thread. */
void loadPlayAndUnload(juce::VST3PluginFormat& format, const juce::PluginDescription& description, int cycle)
{
    juce::String error;
    auto instance = format.createInstanceFromDescription(description, 48000.0, 256, error);
    ASSERT_NE(instance, nullptr) << "cycle " << cycle << ": " << error;
    if (cycle % 3 == 0)
    {
        prepareAndPlayANote(*instance);
        instance->releaseResources();
    }
    juce::MemoryBlock state;
    instance->getStateInformation(state);
    EXPECT_GT(state.getSize(), 0U) << "cycle " << cycle;
    instance.reset();
    pump(cycle % 3);
}

/** Closes the editor and releases the instance in one go, before the message loop runs again:
    whatever the editor's window, its timers and its descriptors left posted finds the instance
    gone. */
void loadShowAndUnloadAtOnce(juce::VST3PluginFormat& format, const juce::PluginDescription& description, int cycle)
{
    juce::String error;
    auto instance = format.createInstanceFromDescription(description, 48000.0, 256, error);
    ASSERT_NE(instance, nullptr) << "cycle " << cycle << ": " << error;
    std::unique_ptr<juce::AudioProcessorEditor> editor(instance->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr) << "cycle " << cycle;
    editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible(true);
    pump(cycle % 3);
    editor.reset();
    instance.reset();
    pump(cycle % 2);
}

/** Releases the instance as soon as it is made, without the message loop running between, as a
    host that only probes a plug-in does; the loop runs only every few cycles, so that what the
    instances post piles up. */
void loadAndUnloadWithNoPause(juce::VST3PluginFormat& format, const juce::PluginDescription& description, int cycle)
{
    juce::String error;
    auto instance = format.createInstanceFromDescription(description, 48000.0, 256, error);
    ASSERT_NE(instance, nullptr) << "cycle " << cycle << ": " << error;
    instance.reset();
    if (cycle % 4 == 3)
        pump(1);
}

/** Three instances live at once, each with its editor shown, released in an order that changes
    from cycle to cycle: the instance that attached the plug-in's descriptors to the host's loop
    is not always the last to go. */
void loadSeveralAndUnload(juce::VST3PluginFormat& format, const juce::PluginDescription& description, int cycle)
{
    constexpr int kInstances = 3;
    struct Loaded
    {
        std::unique_ptr<juce::AudioPluginInstance> instance;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };
    std::vector<Loaded> loaded(kInstances);
    for (auto& one : loaded)
    {
        juce::String error;
        one.instance = format.createInstanceFromDescription(description, 48000.0, 256, error);
        ASSERT_NE(one.instance, nullptr) << "cycle " << cycle << ": " << error;
        one.editor.reset(one.instance->createEditorIfNeeded());
        ASSERT_NE(one.editor, nullptr) << "cycle " << cycle;
        one.editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        one.editor->setVisible(true);
        pump(cycle % 3);
    }
    // The first made goes first, in the middle or last; forwards or backwards after it.
    const bool backwards = (cycle / kInstances) % 2 != 0;
    for (int i = 0; i < kInstances; ++i)
    {
        const int step = backwards ? kInstances - i : i;
        auto& one = loaded[static_cast<std::size_t>((cycle + step) % kInstances)];
        one.editor.reset();
        pump(cycle % 2);
        one.instance.reset();
        pump(cycle % 3);
    }
}

using Cycle = void (*)(juce::VST3PluginFormat&, const juce::PluginDescription&, int);

struct Way
{
    const char* name;
    Cycle cycle;
    // CI's time is short: the first way, the one that crashed hosts, gets most of it.
    int cyclesInCi;
};

void PrintTo(const Way& way, std::ostream* out)
{
    *out << way.name;
}

class Vst3HostLoadUnload : public ::testing::TestWithParam<Way>
{
};

TEST_P(Vst3HostLoadUnload, SurvivesLoadingAndUnloadingInALoopUnderCpuLoad)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, bundle().getFullPathName());
    ASSERT_EQ(found.size(), 1) << bundle().getFullPathName();

    const int total = cycles(GetParam().cyclesInCi);
    HostRunLoopWatch watch;
    CpuLoad load;
    for (int cycle = 0; cycle < total; ++cycle)
    {
        GetParam().cycle(format, *found[0], cycle);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_EQ(watch.changesFromOtherThreads(), 0)
            << "the plug-in changed the host's watched descriptors from one of its own threads, by cycle " << cycle;
        // A long run's progress, for a run that is stopped or crashes before its end.
        if ((cycle + 1) % 25 == 0)
            std::fprintf(stderr, "%s: %d cycles done\n", GetParam().name, cycle + 1);
    }
    pump(10);
    std::printf("%s: %d load/unload cycles\n", GetParam().name, total);
}

INSTANTIATE_TEST_SUITE_P(Ways, Vst3HostLoadUnload,
                         ::testing::Values(Way{"ShowPlayAndUnload", loadShowPlayAndUnload, 15},
                                           Way{"WithoutEditor", loadPlayAndUnload, 4},
                                           Way{"UnloadAsTheEditorCloses", loadShowAndUnloadAtOnce, 4},
                                           Way{"UnloadRightAfterLoad", loadAndUnloadWithNoPause, 4},
                                           Way{"SeveralInstancesAtOnce", loadSeveralAndUnload, 2}),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

/** The threads of this process. */
std::size_t threadCount()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

/** A host that closes the module with its last instance, as some do between scans and loads,
    unlike the framework's host, which keeps a module open until it shuts down. Each cycle opens
    the module, makes an instance, has a thread of the host's own ask it for its state (the state
    calls from threads other than the message thread go through a wait the plug-in bounds with a
    thread of its own), releases everything and closes the module. No thread of the plug-in may
    outlive its module: its code is gone once the module is closed. */
TEST(Vst3ModuleUnload, LeavesNoThreadRunningOnceTheModuleIsClosed)
{
    const auto module = (bundle().getChildFile("Contents").getChildFile("x86_64-linux").getChildFile("Orvela.so"))
                            .getFullPathName()
                            .toStdString();
    const std::size_t threadsBefore = threadCount();
    const int total = std::max(3, cycles(3) / 5);
    for (int cycle = 0; cycle < total; ++cycle)
    {
        void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << ::dlerror();
        using Entry = bool (*)(void*);
        using Exit = bool (*)();
        using GetFactory = Steinberg::IPluginFactory* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, "ModuleEntry"));
        auto exit = reinterpret_cast<Exit>(::dlsym(handle, "ModuleExit"));
        auto getFactory = reinterpret_cast<GetFactory>(::dlsym(handle, "GetPluginFactory"));
        ASSERT_TRUE(entry != nullptr && exit != nullptr && getFactory != nullptr);
        ASSERT_TRUE(entry(handle));
        {
            Steinberg::IPluginFactory* factory = getFactory();
            ASSERT_NE(factory, nullptr);
            Steinberg::PClassInfo info;
            int found = -1;
            for (int i = 0; i < factory->countClasses(); ++i)
                if (factory->getClassInfo(i, &info) == Steinberg::kResultOk &&
                    std::strcmp(info.category, kVstAudioEffectClass) == 0)
                    found = i;
            ASSERT_GE(found, 0);
            factory->getClassInfo(found, &info);
            Steinberg::Vst::IComponent* component = nullptr;
            ASSERT_EQ(factory->createInstance(info.cid, Steinberg::Vst::IComponent::iid,
                                              reinterpret_cast<void**>(&component)),
                      Steinberg::kResultOk);
            ASSERT_NE(component, nullptr);
            ASSERT_EQ(component->initialize(nullptr), Steinberg::kResultOk);

            Steinberg::tresult saved = Steinberg::kInternalError;
            std::thread hostThread(
                [&]
                {
                    Steinberg::MemoryStream state;
                    saved = component->getState(&state);
                });
            hostThread.join();
            EXPECT_EQ(saved, Steinberg::kResultOk) << "cycle " << cycle;

            component->terminate();
            component->release();
            factory->release();
        }
        ASSERT_TRUE(exit());
        ASSERT_EQ(::dlclose(handle), 0) << ::dlerror();
        if (void* still = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD); still != nullptr)
        {
            ::dlclose(still);
            ADD_FAILURE() << "the module stayed loaded after it was closed, cycle " << cycle;
        }
        EXPECT_EQ(threadCount(), threadsBefore) << "a thread outlived the module, cycle " << cycle;
        if (::testing::Test::HasFailure())
            return;
    }
    // Nor may anything of it run in a child the host forks afterwards: the handler the plug-in
    // leaves with fork() for its children goes with the module.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "a child forked after the module was closed did not exit cleanly";
    std::printf("%d module open/close cycles\n", total);
}

} // namespace
