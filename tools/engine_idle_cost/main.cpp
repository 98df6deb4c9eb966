// What the engine of one instance costs while nothing sounds: an engine with no player playing
// and the live reverb at the given RT60, driven the way an audio device drives it (process() for
// every 256 frames at 48 kHz, on a thread of its own that sleeps until each block is due), after
// one note's reverb has died away. Reports each thread's CPU time as a share of one core, read
// from /proc (schedstat: nanoseconds on a CPU, so a thread that wakes briefly is measured
// exactly), and its wake-ups per second.
//
//   orvela_engine_idle_cost [--rt60 10] [--seconds 30] [--resting 1] [--process 1]
//
// --resting 0 makes the reverb convolve every block, as before it could rest: the difference is
// what resting saves. --process 0 only wakes the thread on the same schedule, without calling the
// engine: the floor that waking up 187.5 times a second costs on this machine. Run it away from the cores reserved for timing, e.g. taskset -c 2-7.
#include "audio/engine/AudioEngine.h"
#include "dsp/factory/Factory.h"

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using qv::orvela::audio::AudioEngine;
using qv::orvela::audio::EngineCommand;
using qv::orvela::audio::EngineCommandCode;

constexpr std::size_t blockFrames = 256;

struct Options
{
    float rt60Seconds = 10.0f;
    double seconds = 30.0;
    bool resting = true;
    bool process = true;
};

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string name = argv[i];
        const double value = std::atof(argv[i + 1]);
        if (name == "--rt60")
            options.rt60Seconds = static_cast<float>(std::clamp(value, 0.1, 20.0));
        else if (name == "--seconds")
            options.seconds = std::max(1.0, value);
        else if (name == "--resting")
            options.resting = value != 0.0;
        else if (name == "--process")
            options.process = value != 0.0;
        else
            std::fprintf(stderr, "unknown option %s\n", name.c_str());
    }
    return options;
}

/** What /proc says about one thread at one moment. */
struct ThreadSample
{
    std::string name;
    double cpuSeconds = 0.0; // on a CPU, user and system
    long long switches = 0;  // voluntary and involuntary: each is one wake-up or preemption
};

std::string firstLine(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

ThreadSample sampleThread(const std::filesystem::path& task)
{
    ThreadSample sample;
    sample.name = firstLine(task / "comm");
    std::istringstream schedstat(firstLine(task / "schedstat"));
    long long nanoseconds = 0;
    schedstat >> nanoseconds;
    sample.cpuSeconds = static_cast<double>(nanoseconds) * 1e-9;
    std::ifstream status(task / "status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
            sample.switches += std::atoll(line.substr(line.find(':') + 1).c_str());
    return sample;
}

std::map<long, ThreadSample> sampleThreads()
{
    std::map<long, ThreadSample> threads;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        threads[std::atol(task.path().filename().c_str())] = sampleThread(task.path());
    return threads;
}

void runBlock(AudioEngine& engine, std::vector<float>& left, std::vector<float>& right)
{
    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);
    qv::dsp::BufferView view;
    view.channels[0] = left.data();
    view.channels[1] = right.data();
    view.numChannels = 2;
    view.numFrames = blockFrames;
    engine.process(view);
}

timespec advance(timespec time, long nanoseconds)
{
    time.tv_nsec += nanoseconds;
    while (time.tv_nsec >= 1000000000L)
    {
        time.tv_nsec -= 1000000000L;
        ++time.tv_sec;
    }
    return time;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parseOptions(argc, argv);
    qv::dsp::Factory factory;
    AudioEngine engine(factory);
    engine.setReverbResting(options.resting);

    // One second of a tone into the send, so the reverb has a tail to ring out.
    std::vector<float> tone(48000);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<float>(0.3 * std::sin(2.0 * 3.14159265358979 * 330.0 * static_cast<double>(i) / 48000.0));
    const qv::orvela::core::AudioClip silent({std::vector<float>(tone.size(), 0.0f)}, 48000.0);
    const qv::orvela::core::AudioClip dry({tone}, 48000.0);
    auto& player = engine.getPlayer(60);
    (void)player.setBinauralClip(&silent);
    (void)player.setDryClip(&dry);
    (void)player.setSendLevel(0.5f);
    (void)engine.getCommandQueue().post(EngineCommand::make(EngineCommandCode::SetRt60, 0, options.rt60Seconds));
    engine.prepare(48000.0, blockFrames, factory);
    std::vector<float> left(blockFrames), right(blockFrames);
    runBlock(engine, left, right);                 // takes the commands
    engine.prepare(48000.0, blockFrames, factory); // builds the responses for this RT60 at once
    player.play();

    // The note and its reverb run as fast as they can: resting depends on frames, not on time.
    const std::size_t tailBlocks =
        static_cast<std::size_t>((1.0 + 1.6 * options.rt60Seconds + 8.0) * 48000.0) / blockFrames;
    for (std::size_t b = 0; b < tailBlocks; ++b)
        runBlock(engine, left, right);
    std::printf("RT60 %.1f s, resting %s: after the note's tail the reverb %s%s\n", options.rt60Seconds,
                options.resting ? "on" : "off", engine.isReverbResting() ? "rests" : "convolves",
                options.process ? "" : "; the audio thread only wakes, without calling process()");

    std::atomic<long> audioThreadId{0};
    std::atomic<bool> stop{false};
    std::thread audio(
        [&]
        {
            audioThreadId = static_cast<long>(::syscall(SYS_gettid));
            const long period = static_cast<long>(1.0e9 * static_cast<double>(blockFrames) / 48000.0);
            timespec due{};
            clock_gettime(CLOCK_MONOTONIC, &due);
            while (!stop.load(std::memory_order_relaxed))
            {
                if (options.process)
                    runBlock(engine, left, right);
                due = advance(due, period);
                clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // past the thread's start
    const auto before = sampleThreads();
    const auto wallStart = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds));
    const auto after = sampleThreads();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    stop = true;
    audio.join();

    std::printf("over %.1f s, share of one core per thread:\n", wall);
    double total = 0.0;
    for (const auto& [id, end] : after)
    {
        const auto start = before.find(id);
        if (start == before.end())
            continue;
        const double share = 100.0 * (end.cpuSeconds - start->second.cpuSeconds) / wall;
        const double wakeUps = static_cast<double>(end.switches - start->second.switches) / wall;
        total += share;
        std::printf("  %-16s %-6s %8.4f %%  %7.1f wake-ups/s\n", end.name.c_str(),
                    id == audioThreadId.load() ? "audio" : "", share, wakeUps);
    }
    std::printf("  %-23s %8.4f %%\n", "all threads", total);
    return 0;
}
