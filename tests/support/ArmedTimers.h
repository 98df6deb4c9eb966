#pragma once

#include <juce_events/juce_events.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace orvela_patch_tests
{
// Whether any timerfd of this process is armed. The framework's timers run from one timerfd
// that is armed exactly while some timer runs, for the first that falls due; the process wakes
// for nothing else of theirs.
inline bool anyTimerArmed()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error))
    {
        const auto target = std::filesystem::read_symlink(entry.path(), error);
        if (error || target.string() != "anon_inode:[timerfd]")
            continue;
        std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
        for (std::string line; std::getline(info, line);)
        {
            long seconds = 0, nanoseconds = 0;
            if (std::sscanf(line.c_str(), "it_value: (%ld, %ld)", &seconds, &nanoseconds) == 2 &&
                (seconds != 0 || nanoseconds != 0))
                return true;
        }
    }
    return false;
}

inline void pump(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// Whether a timer was armed at any of the looks taken every 20 ms while the message loop runs
// for the given time.
inline bool aTimerWasArmedDuring(int milliseconds)
{
    bool armed = false;
    for (int waited = 0; waited < milliseconds; waited += 20)
    {
        pump(20);
        armed = armed || anyTimerArmed();
    }
    return armed;
}

// Runs the message loop until a stretch of the given time passes with no timer armed at any look
// (aTimerWasArmedDuring); false when none has come after the bound. Timers that end by themselves
// (a window gives its image back 3 s after its last paint) end later on a loaded machine, where
// the paint itself comes late, and a look may fall between one timer's end and the next one's
// start: the bound is far above all that, and a timer that never ends still fails.
inline bool aQuietStretchComes(int stretchMs, int timeoutMs = 30000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (aTimerWasArmedDuring(stretchMs))
        if (juce::Time::getMillisecondCounter() > end)
            return false;
    return true;
}
} // namespace orvela_patch_tests
