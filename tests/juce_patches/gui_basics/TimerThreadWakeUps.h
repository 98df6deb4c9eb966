#pragma once

#include <juce_events/juce_events.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace orvela_patch_tests
{
// Context switches (voluntary and not) so far of the framework's timer thread, which wakes for
// every tick of every running timer; -1 when there is no such thread.
inline long timerThreadContextSwitches()
{
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name != "JUCE Timer")
            continue;
        std::ifstream status(task.path() / "status");
        long total = 0;
        for (std::string line; std::getline(status, line);)
            if (line.find("voluntary_ctxt_switches:") != std::string::npos)
                total += std::stol(line.substr(line.find(':') + 1));
        return total;
    }
    return -1;
}

inline void pump(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// Wake-ups of the timer thread while the message loop runs for the given time.
inline long timerWakeUpsDuring(int milliseconds)
{
    const long before = timerThreadContextSwitches();
    pump(milliseconds);
    return timerThreadContextSwitches() - before;
}
} // namespace orvela_patch_tests
