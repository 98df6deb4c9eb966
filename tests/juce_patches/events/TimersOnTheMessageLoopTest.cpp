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
#include <utility>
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

// A bound for what takes a few timer periods on a quiet machine: a loaded one runs the loop late,
// so only a timer that never ticks (or a call that never returns) reaches it.
constexpr int kWaitMs = 20000;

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
    for (int waited = 0; waited < kWaitMs && !callDone; ++waited)
        ::nanosleep(&millisecond, nullptr);
    callDoneWhileHeld = callDone.load();
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs)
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
    const double started = juce::Time::getMillisecondCounterHiRes();
    slow.startTimer(110);
    middle.startTimer(70);
    fast.startTimer(30);

    ASSERT_TRUE(pumpUntil([&] { return slow.ticks >= 6; }));
    const double elapsedMs = juce::Time::getMillisecondCounterHiRes() - started;
    EXPECT_EQ(firstTicks, (std::vector<int>{30, 70, 110}));
    // Each keeps its own rate, however the others fall. A loaded machine only makes ticks late,
    // and a late tick puts the next one off by as much: so none may tick more often than its
    // interval allows in the time that passed (one that ticked with a faster one would), and the
    // faster one ticks more often than the slower (one held back by a slower one would not).
    // Quiet, the fast one ticks about 22 times while the slow one ticks 6 times.
    const std::pair<CountingTimer*, double> intervals[] = {{&fast, 30.0}, {&middle, 70.0}, {&slow, 110.0}};
    for (const auto& [timer, intervalMs] : intervals)
        EXPECT_LE(timer->ticks, static_cast<int>(elapsedMs / intervalMs) + 2)
            << "every " << intervalMs << " ms for " << elapsedMs << " ms";
    EXPECT_GT(fast.ticks, middle.ticks);
    EXPECT_GT(middle.ticks, slow.ticks);
}

TEST_F(TimersOnTheMessageLoop, ARestartAtAShorterIntervalFallsDueAtTheNewOne)
{
    CountingTimer timer;
    timer.startTimer(60000);
    pump(50);
    timer.startTimer(20);
    EXPECT_TRUE(pumpUntil([&] { return timer.ticks >= 3; }));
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

    // The nested loop runs until the other timer has ticked five times in it (about 50 ms quiet).
    int ticksDuringNesting = -1;
    nester.action = [&]
    {
        nester.stopTimer();
        const int before = other.ticks;
        pumpUntil([&] { return other.ticks - before >= 5; });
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
