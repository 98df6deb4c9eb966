#pragma once

#include <juce_events/juce_events.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace orvela_host_tests
{
/** Voluntary context switches of every thread of this process so far, by thread id: each sleep
    that ends is one. (The involuntary ones count how often a running thread lost its processor,
    which depends on what else the machine runs.) */
inline std::map<std::string, long> contextSwitchesByThread()
{
    std::map<std::string, long> threads;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error))
    {
        std::ifstream status(task.path() / "status");
        long total = 0;
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                total += std::stol(line.substr(line.find(':') + 1));
        threads[task.path().filename().string()] = total;
    }
    return threads;
}

/** Wake-ups, while the host's message loop runs for the given time, of the threads that are not
    in the given set. */
inline long wakeUpsOfThreadsOtherThan(const std::map<std::string, long>& excluded, int milliseconds)
{
    const auto before = contextSwitchesByThread();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
    long woken = 0;
    for (const auto& [id, switches] : contextSwitchesByThread())
    {
        if (excluded.count(id) != 0)
            continue;
        const auto earlier = before.find(id);
        woken += switches - (earlier != before.end() ? earlier->second : 0);
    }
    return woken;
}
} // namespace orvela_host_tests
