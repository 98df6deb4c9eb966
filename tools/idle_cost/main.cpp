// What an idle instance costs: hosts instances of the built Orvela.vst3 through the framework's
// VST3 hosting, as a DAW does, each prepared and with a room of its own open (the host hands each
// one a saved state naming its room), nothing playing and no editor open, and reads the process's
// CPU time (every thread, user and system) over stretches of the host's message loop.
//
//   orvela_idle_cost [--instances 4] [--seconds 20] [--gestures 8] [--settle 3] [--bundle Orvela.vst3]
//                    [--rooms 1] [--after-editor] [--fresh]
//
// Four stretches are measured: the host alone, one instance, all instances, one instance again.
// Without an editor the plug-in's framework runs a message thread of its own (and a timer
// thread); they exist once per loaded module, not once per instance, and their cost swings with
// the machine's load. The cost of one more instance is therefore the difference between the
// stretch with all instances and the two one-instance stretches around it, per added instance.
// The threads the plug-in started are told apart from the host's (those alive before the first
// instance), since the framework's VST3 host ticks a parameter timer of its own per instance;
// each of the plug-in's threads that used any CPU or woke is listed with its name, its share and
// how often it woke (context switches a second) in the last stretch.
//
// With --after-editor (on a display), one instance is measured twice instead: after its editor was
// open in a window for a few seconds and closed, with no audio processed since it was prepared,
// as in a host that is not playing; then again after one block was processed. With --fresh the
// instances get no saved state, as a newly inserted plug-in: an editor then makes a new user's
// first room with its demo gestures, which render and load into the players.
//
// With --rooms N, each instance is handed N saved states one after the other, each naming a room
// of its own, and keeps the last: room switches in a host that is not processing. Every switch
// posts the new room's settings to an engine that takes nothing, so a few switches of large
// rooms (--gestures 90 --rooms 4) leave the engine's command ring full.
//
// HOME and TMPDIR point into a fresh temporary folder, removed at the end, so the rooms made
// here never mix with a user's.
#include "core/model/RoomModel.h"
#include "core/rooms/names/Uuid.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/JsonSerializerAdapter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

struct Options
{
    int instances = 4;
    double seconds = 20.0;
    int gestures = 8;
    // Rooms each instance opens in turn, keeping the last.
    int rooms = 1;
    double settleSeconds = 3.0;
    // The bundle to load; empty for the one built beside this program.
    std::string bundle;
    // Measure one instance after its editor was opened and closed, instead of instance counts.
    bool afterEditor = false;
    // Hand the instances no saved state, as a host does for a newly inserted plug-in: its editor
    // then makes a new user's first room with the demo gestures.
    bool fresh = false;
};

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string name = argv[i];
        if (name == "--after-editor")
            options.afterEditor = true;
        else if (name == "--fresh")
            options.fresh = true;
        else if (i + 1 == argc)
            std::fprintf(stderr, "option %s needs a value\n", name.c_str());
        else
        {
            const char* text = argv[++i];
            const double value = std::atof(text);
            if (name == "--bundle")
                options.bundle = text;
            else if (name == "--instances")
                options.instances = std::max(2, static_cast<int>(value));
            else if (name == "--seconds")
                options.seconds = std::max(1.0, value);
            else if (name == "--gestures")
                options.gestures = std::clamp(static_cast<int>(value), 0, 128);
            else if (name == "--rooms")
                options.rooms = std::max(1, static_cast<int>(value));
            else if (name == "--settle")
                options.settleSeconds = std::max(0.0, value);
            else
                std::fprintf(stderr, "unknown option %s\n", name.c_str());
        }
    }
    return options;
}

// CPU time of the whole process so far, every thread, user and system, in seconds.
double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1.0e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A stretch of time and the CPU time the process spent in it.
class Stretch
{
public:
    Stretch() : wallStart(std::chrono::steady_clock::now()), cpuStart(processCpuSeconds()) {}

    /** Share of one core the process used since construction, in percent. */
    double percentOfACore() const
    {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        return 100.0 * (processCpuSeconds() - cpuStart) / wall;
    }

private:
    std::chrono::steady_clock::time_point wallStart;
    double cpuStart;
};

std::string makeTemporaryHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orvela-idle-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    ::setenv("HOME", pattern.c_str(), 1);
    ::setenv("TMPDIR", pattern.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    return pattern;
}

// A room on disk with the given number of gestures (no sounds, so nothing renders), written as
// the program writes its rooms; returns its identifier, or empty on failure.
std::string makeRoom(int index, int gestures)
{
    qv::orvela::core::RoomModel model(std::make_unique<qv::orvela::JsonSerializerAdapter>());
    model.getName().set("Idle " + std::to_string(index + 1));
    for (int g = 0; g < gestures; ++g)
        model.addGesture("Gesture " + std::to_string(g + 1), 36 + g);
    const std::string roomId = qv::orvela::core::makeUuid();
    qv::orvela::AppDataDirectoryAdapter directory;
    if (!directory.createRoomFolder(roomId) || !directory.writeTextFile(roomId, "room.json", model.toJson()))
        return {};
    return roomId;
}

// The block the framework's VST3 host keeps as an instance's state, with the plug-in's own part
// (its component state) being exactly the room identifier, as the plug-in saves it.
juce::MemoryBlock hostStateNaming(const std::string& roomId)
{
    juce::XmlElement state("VST3PluginState");
    const juce::MemoryBlock component(roomId.data(), roomId.size());
    state.createNewChildElement("IComponent")->addTextElement(component.toBase64Encoding());
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary(state, block);
    return block;
}

bool stateNames(juce::AudioPluginInstance& instance, const std::string& roomId)
{
    juce::MemoryBlock saved;
    instance.getStateInformation(saved);
    const auto xml = juce::AudioProcessor::getXmlFromBinary(saved.getData(), static_cast<int>(saved.getSize()));
    if (xml == nullptr || xml->getChildByName("IComponent") == nullptr)
        return false;
    juce::MemoryBlock component;
    component.fromBase64Encoding(xml->getChildByName("IComponent")->getAllSubText());
    return component.toString().startsWith(juce::String(roomId));
}

class Host
{
public:
    explicit Host(const Options& options) : options(options)
    {
        const juce::File bundle = options.bundle.empty()
                                      ? juce::File(ORVELA_VST3_MODULE_DIR).getParentDirectory().getParentDirectory()
                                      : juce::File::getCurrentWorkingDirectory().getChildFile(options.bundle);
        format.findAllTypesForFile(found, bundle.getFullPathName());
        if (found.isEmpty())
            std::fprintf(stderr, "no plug-in found in %s\n", bundle.getFullPathName().toRawUTF8());
    }

    /** Adds instances, each prepared and with a room of its own open, or closes the latest
        ones, until count are open. */
    bool setInstanceCount(int count)
    {
        while (static_cast<int>(instances.size()) > count)
        {
            instances.back()->releaseResources();
            instances.pop_back();
        }
        while (static_cast<int>(instances.size()) < count)
            if (!openOne())
                return false;
        return true;
    }

    /** Opens the latest instance's editor in a window of its own on the display. */
    bool openEditor()
    {
        if (instances.empty())
            return false;
        editor.reset(instances.back()->createEditorIfNeeded());
        if (editor == nullptr)
            return false;
        editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible(true);
        return true;
    }

    void closeEditor() { editor.reset(); }

    /** Hands every instance one block of silence, as a host that starts playing does. */
    void processOneBlock()
    {
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        for (auto& instance : instances)
        {
            buffer.clear();
            instance->processBlock(buffer, midi);
        }
    }

private:
    bool openOne()
    {
        if (found.isEmpty())
            return false;
        juce::String error;
        auto instance = format.createInstanceFromDescription(*found[0], 48000.0, 512, error);
        if (instance == nullptr)
        {
            std::fprintf(stderr, "instance %zu: %s\n", instances.size() + 1, error.toRawUTF8());
            return false;
        }
        instance->enableAllBuses();
        instance->setRateAndBufferSizeDetails(48000.0, 512);
        instance->prepareToPlay(48000.0, 512);
        if (options.fresh)
        {
            instances.push_back(std::move(instance));
            return true;
        }
        for (int room = 0; room < options.rooms; ++room)
        {
            const std::string roomId =
                makeRoom(static_cast<int>(instances.size()) * options.rooms + room, options.gestures);
            const juce::MemoryBlock state = hostStateNaming(roomId);
            instance->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
            if (!stateNames(*instance, roomId))
            {
                std::fprintf(stderr, "instance %zu did not open its room %d\n", instances.size() + 1, room + 1);
                return false;
            }
        }
        instances.push_back(std::move(instance));
        return true;
    }

    const Options& options;
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

// What a thread of the process has used so far (Linux).
struct ThreadUse
{
    double cpuSeconds = 0.0;
    long contextSwitches = 0;
    std::string name;
};

// Every thread of the process so far, by thread id.
std::map<std::string, ThreadUse> threadUse()
{
    std::map<std::string, ThreadUse> threads;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error))
    {
        std::ifstream stat(task.path() / "schedstat");
        double nanoseconds = 0.0;
        if (!(stat >> nanoseconds))
            continue;
        ThreadUse use{nanoseconds / 1.0e9, 0, {}};
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
        {
            if (line.rfind("Name:", 0) == 0)
                use.name = line.substr(line.find_first_not_of(" \t", 5));
            else if (line.find("voluntary_ctxt_switches:") != std::string::npos)
                use.contextSwitches += std::stol(line.substr(line.find(':') + 1));
        }
        threads[task.path().filename().string()] = use;
    }
    return threads;
}

// One measured stretch: the instance count it ran with, the process's share of a core, the part
// of it spent on the threads the plug-in started (every thread but the host's own), and the
// share of each of those that used any CPU in it. All in percent of one core.
// What a stretch's instances went through just before it.
enum class Before
{
    nothing,
    editorOpenedAndClosed,
    oneBlockProcessed,
};

struct Step
{
    int instances = 0;
    Before before = Before::nothing;
};

struct Window
{
    int instances = 0;
    Before before = Before::nothing;
    double percent = 0.0;
    double pluginPercent = 0.0;
    int pluginThreads = 0;
    std::vector<double> pluginThreadPercents;
    // "<share> % <wake-ups>/s <name>" of each plug-in thread that used any or woke.
    std::vector<std::pair<double, std::string>> pluginThreadLines;
};

// Runs the measuring sequence from the host's message loop as timer steps, so that the loop
// blocks between events as a DAW's does: for each step of the plan, bring the instance count to
// it, open and close the editor or process a block if the step says so, let the rooms' first
// loads and the reverbs' first builds settle, then measure a stretch.
class Sequence
{
public:
    Sequence(Host& host, const Options& options, std::vector<Step> plan)
        : host(host),
          options(options),
          plan(std::move(plan))
    {
    }

    void start() { next(); }

    /** The measured windows, in plan order; complete only when every step ran. */
    const std::vector<Window>& getWindows() const { return windows; }
    bool isComplete() const { return windows.size() == plan.size(); }

private:
    void next()
    {
        if (windows.size() == plan.size())
            return juce::MessageManager::getInstance()->stopDispatchLoop();
        const Step step = plan[windows.size()];
        if (!host.setInstanceCount(step.instances))
            return juce::MessageManager::getInstance()->stopDispatchLoop();
        if (step.before == Before::editorOpenedAndClosed)
        {
            if (!host.openEditor())
            {
                std::fprintf(stderr, "the editor did not open\n");
                return juce::MessageManager::getInstance()->stopDispatchLoop();
            }
            return juce::Timer::callAfterDelay(kEditorOpenMs,
                                               [this, step]
                                               {
                                                   host.closeEditor();
                                                   settleThenMeasure(step);
                                               });
        }
        if (step.before == Before::oneBlockProcessed)
            host.processOneBlock();
        settleThenMeasure(step);
    }

    void settleThenMeasure(Step step)
    {
        const double settle = step.instances == 0 ? 0.0 : options.settleSeconds;
        juce::Timer::callAfterDelay(static_cast<int>(settle * 1000.0), [this, step] { measure(step); });
    }

    void measure(Step step)
    {
        const Stretch stretch;
        const auto threadsBefore = threadUse();
        juce::Timer::callAfterDelay(
            static_cast<int>(options.seconds * 1000.0),
            [this, step, stretch, threadsBefore]
            {
                Window window{step.instances, step.before, stretch.percentOfACore(), 0.0, 0, {}, {}};
                const auto threadsAfter = threadUse();
                // The threads alive before any instance existed are the host's.
                if (windows.empty())
                    for (const auto& entry : threadsAfter)
                        hostThreads.insert(entry.first);
                for (const auto& [id, after] : threadsAfter)
                {
                    if (hostThreads.count(id) != 0)
                        continue;
                    ++window.pluginThreads;
                    const auto before = threadsBefore.find(id);
                    const bool existed = before != threadsBefore.end();
                    const double percent =
                        100.0 * (after.cpuSeconds - (existed ? before->second.cpuSeconds : 0.0)) / options.seconds;
                    const double wakeUps =
                        (after.contextSwitches - (existed ? before->second.contextSwitches : 0)) / options.seconds;
                    if (percent > 0.0 || wakeUps > 0.0)
                    {
                        char line[160];
                        std::snprintf(line, sizeof(line), "%7.3f %%  %7.1f wake-ups/s  thread %s %s", percent, wakeUps,
                                      id.c_str(), after.name.c_str());
                        window.pluginThreadLines.emplace_back(percent, line);
                    }
                    if (percent <= 0.0)
                        continue;
                    window.pluginPercent += percent;
                    window.pluginThreadPercents.push_back(percent);
                }
                std::sort(window.pluginThreadPercents.rbegin(), window.pluginThreadPercents.rend());
                std::sort(window.pluginThreadLines.rbegin(), window.pluginThreadLines.rend());
                windows.push_back(window);
                next();
            });
    }

    // Long enough for the editor to build, show its room and start its clocks.
    static constexpr int kEditorOpenMs = 3000;

    Host& host;
    const Options& options;
    std::vector<Step> plan;
    std::vector<Window> windows;
    std::set<std::string> hostThreads;
};

const char* describe(Before before)
{
    switch (before)
    {
    case Before::editorOpenedAndClosed:
        return "  after its editor was opened and closed, no audio processed";
    case Before::oneBlockProcessed:
        return "  after one block was processed";
    case Before::nothing:
        break;
    }
    return "";
}

void report(const Options& options, const std::vector<Window>& windows)
{
    std::printf(
        "%d gestures per room, %d room(s) opened in turn, 48 kHz, 512-frame blocks, prepared, not processing, "
        "no editor; %.0f s per stretch; %% of one core\n",
        options.gestures, options.rooms, options.seconds);
    std::printf("instances  process  plug-in threads  (each plug-in thread that used any, of all alive)\n");
    for (const Window& w : windows)
    {
        if (w.before != Before::nothing)
            std::printf("%s\n", describe(w.before));
        std::printf("%9d %8.3f %16.3f  (", w.instances, w.percent, w.pluginPercent);
        for (std::size_t i = 0; i < w.pluginThreadPercents.size(); ++i)
            std::printf(i == 0 ? "%.3f" : " %.3f", w.pluginThreadPercents[i]);
        std::printf("%sof %d)\n", w.pluginThreadPercents.empty() ? "" : " ", w.pluginThreads);
        for (const auto& line : w.pluginThreadLines)
            std::printf("          %s\n", line.second.c_str());
    }
    if (options.afterEditor)
        return;
    // The plan is 0, 1, N, 1: the two one-instance stretches bracket the N-instance one, so a
    // slow drift of the machine's load cancels out of the difference.
    const auto perInstance = [&](double Window::*share)
    {
        const double one = (windows[1].*share + windows[3].*share) / 2.0;
        return (windows[2].*share - one) / (options.instances - 1);
    };
    std::printf(
        "each further instance: %.3f (process), %.3f (plug-in threads; the host's own per-instance "
        "work left out)\n",
        perInstance(&Window::percent), perInstance(&Window::pluginPercent));
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parseOptions(argc, argv);
    const std::string home = makeTemporaryHome();
    if (home.empty())
        return 1;
    std::vector<Window> windows;
    {
        const juce::ScopedJuceInitialiser_GUI framework;
        Host host(options);
        const std::vector<Step> plan = options.afterEditor ? std::vector<Step>{{0, Before::nothing},
                                                                               {1, Before::editorOpenedAndClosed},
                                                                               {1, Before::oneBlockProcessed}}
                                                           : std::vector<Step>{{0, Before::nothing},
                                                                               {1, Before::nothing},
                                                                               {options.instances, Before::nothing},
                                                                               {1, Before::nothing}};
        Sequence sequence(host, options, plan);
        sequence.start();
        juce::MessageManager::getInstance()->runDispatchLoop();
        host.setInstanceCount(0);
        if (sequence.isComplete())
            windows = sequence.getWindows();
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (windows.empty())
        return 1;
    report(options, windows);
    return 0;
}
