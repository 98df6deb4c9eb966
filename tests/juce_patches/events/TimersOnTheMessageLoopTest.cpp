// The framework's timers, run from a timerfd the message loop watches: every callback comes on
// the message thread, in the order the timers fall due and at their rates, whichever thread
// starts or stops them; no thread of their own exists, and nothing is armed while no timer runs.
// The first timer, started off the message thread, never waits for the loop to wake.
#include "support/ArmedTimers.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using orvela_patch_tests::anyTimerArmed;
using orvela_patch_tests::pump;

bool aThreadIsNamed(const std::string& wanted)
{
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == wanted)
            return true;
    }
    return false;
}

struct CountingTimer : juce::Timer
{
    std::atomic<int> ticks{0};
    std::atomic<bool> offTheMessageThread{false};
    std::function<void()> action;

    ~CountingTimer() override { stopTimer(); }

    void timerCallback() override
    {
        if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
            offTheMessageThread = true;
        ++ticks;
        if (action)
            action();
    }
};

// Whether any timerfd is open in this process: none is before the first timer starts.
bool aTimerDescriptorIsOpen()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error))
        if (std::filesystem::read_symlink(entry.path(), error).string() == "anon_inode:[timerfd]")
            return true;
    return false;
}

// Whether the thread sleeps in the message loop's long wait for events: a poll of two seconds,
// which the loop makes holding its own lock.
bool sleepsInTheLoopsLongWait(long threadId)
{
    std::ifstream file("/proc/self/task/" + std::to_string(threadId) + "/syscall");
    long number = -1;
    std::string fds, count, timeout;
    if (!(file >> number >> fds >> count >> timeout))
        return false;
#ifdef SYS_poll
    if (number == SYS_poll)
        return timeout == "0x7d0";
#endif
    return number == SYS_ppoll;
}

// The message thread held inside its long wait: a signal handler that runs on it there, with the
// loop's lock taken, and returns only once another thread reports its call done (or after a
// bound that only a failure reaches).
std::atomic<bool> loopHeld{false};
std::atomic<bool> callDone{false};
std::atomic<bool> callDoneWhileHeld{false};

void holdTheLoopUntilTheCallIsDone(int)
{
    loopHeld = true;
    const timespec millisecond{0, 1000000};
    for (int waited = 0; waited < 5000 && !callDone; ++waited)
        ::nanosleep(&millisecond, nullptr);
    callDoneWhileHeld = callDone.load();
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 3000)
{
    for (int waited = 0; !done() && waited < timeoutMs; waited += 5)
        pump(5);
    return done();
}

class TimersOnTheMessageLoop : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI framework;
};

TEST_F(TimersOnTheMessageLoop, TickOnTheMessageThreadWithNoThreadOfTheirOwn)
{
    CountingTimer timer;
    timer.startTimer(10);
    EXPECT_TRUE(anyTimerArmed());
    ASSERT_TRUE(pumpUntil([&] { return timer.ticks >= 5; }));
    EXPECT_FALSE(timer.offTheMessageThread);
    EXPECT_FALSE(aThreadIsNamed("JUCE Timer"));

    timer.stopTimer();
    EXPECT_FALSE(anyTimerArmed()) << "no timer runs: nothing may wake the process";
    const int ticks = timer.ticks;
    pump(100);
    EXPECT_EQ(timer.ticks, ticks);
}

TEST_F(TimersOnTheMessageLoop, TickInTheOrderTheyFallDueAndAtTheirRates)
{
    std::vector<int> firstTicks;
    CountingTimer fast, middle, slow;
    for (auto* timer : {&slow, &middle, &fast})
        timer->action = [&firstTicks, timer, &fast, &middle]
        {
            if (timer->ticks == 1)
                firstTicks.push_back(timer == &fast ? 30 : timer == &middle ? 70 : 110);
        };
    slow.startTimer(110);
    middle.startTimer(70);
    fast.startTimer(30);

    ASSERT_TRUE(pumpUntil([&] { return slow.ticks >= 6; }, 5000));
    EXPECT_EQ(firstTicks, (std::vector<int>{30, 70, 110}));
    // Each keeps its own rate, however the others fall (bounds wide enough for a loaded machine:
    // in the time the slow one ticks 6 times, the fast one ticks about 22 times).
    EXPECT_GE(fast.ticks, 2 * middle.ticks - 2);
    EXPECT_GT(middle.ticks, slow.ticks);
    EXPECT_GE(fast.ticks, 3 * slow.ticks);
}

TEST_F(TimersOnTheMessageLoop, ARestartAtAShorterIntervalFallsDueAtTheNewOne)
{
    CountingTimer timer;
    timer.startTimer(60000);
    pump(50);
    timer.startTimer(20);
    EXPECT_TRUE(pumpUntil([&] { return timer.ticks >= 3; }, 2000));
}

TEST_F(TimersOnTheMessageLoop, AnotherThreadMayStartAndStopATimer)
{
    CountingTimer timer;
    std::thread([&] { timer.startTimer(15); }).join();
    ASSERT_TRUE(pumpUntil([&] { return timer.ticks >= 3; }));
    EXPECT_FALSE(timer.offTheMessageThread);

    std::thread([&] { timer.stopTimer(); }).join();
    EXPECT_FALSE(anyTimerArmed());
    const int ticks = timer.ticks;
    pump(100);
    EXPECT_EQ(timer.ticks, ticks);
}

TEST_F(TimersOnTheMessageLoop, CallbacksMayStopStartAndNestTheLoop)
{
    // A one-shot call, a timer that stops itself and starts another from its callback, and one
    // whose callback runs the message loop (as a modal loop does) while others keep ticking.
    std::atomic<bool> called{false};
    juce::Timer::callAfterDelay(20, [&] { called = true; });

    CountingTimer second, first, nester, other;
    first.action = [&]
    {
        first.stopTimer();
        second.startTimer(10);
    };
    first.startTimer(10);

    int ticksDuringNesting = -1;
    nester.action = [&]
    {
        nester.stopTimer();
        const int before = other.ticks;
        pump(200);
        ticksDuringNesting = other.ticks - before;
    };
    other.startTimer(10);
    nester.startTimer(30);

    ASSERT_TRUE(pumpUntil([&] { return called && second.ticks >= 3 && ticksDuringNesting >= 0; }));
    EXPECT_EQ(first.ticks, 1);
    EXPECT_GE(ticksDuringNesting, 5);
}

TEST_F(TimersOnTheMessageLoop, TheFirstTimerStartedOffTheMessageThreadDoesNotWaitForTheLoop)
{
    ASSERT_FALSE(aTimerDescriptorIsOpen()) << "this must be the first timer of the framework's life";
    struct sigaction hold
    {
    }, previous{};
    hold.sa_handler = holdTheLoopUntilTheCallIsDone;
    ASSERT_EQ(::sigaction(SIGUSR1, &hold, &previous), 0);
    loopHeld = callDone = callDoneWhileHeld = false;

    CountingTimer timer;
    timer.action = [&]
    {
        timer.stopTimer();
        juce::MessageManager::getInstance()->stopDispatchLoop();
    };
    const long loopThreadId = ::gettid();
    const pthread_t loopThread = ::pthread_self();
    std::thread starter(
        [&]
        {
            while (!sleepsInTheLoopsLongWait(loopThreadId))
                std::this_thread::yield();
            ::pthread_kill(loopThread, SIGUSR1);
            while (!loopHeld)
                std::this_thread::yield();
            timer.startTimer(1);
            callDone = true;
        });
    juce::MessageManager::getInstance()->runDispatchLoop();
    starter.join();
    ::sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_TRUE(callDoneWhileHeld) << "the start waited for the loop to come out of its wait";
    EXPECT_EQ(timer.ticks, 1) << "the timer fired once the loop went on";
    EXPECT_FALSE(timer.offTheMessageThread);
}

} // namespace
