// The message thread that the plug-in's framework runs for itself while no host drives its events
// (a plug-in with no editor open): it must sleep while nothing happens, and still deliver at once
// whatever arrives: posted messages, timers, events on a file descriptor registered while it
// sleeps, and messages posted while a host had taken the events over.
#include <gtest/gtest.h>

// The thread's header is the plug-in client's own; it needs the framework's X11 declarations.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// Generous: a message that arrives at all arrives in microseconds (seconds on a loaded machine);
// this only bounds a failure.
constexpr int kDeliveryTimeoutMs = 20000;

// Voluntary context switches of one thread of this process so far: each sleep that ends is one.
// (The involuntary ones count how often it lost its processor while running, which depends on
// what else the machine runs.)
long contextSwitchesOf(long threadId)
{
    std::ifstream status("/proc/self/task/" + std::to_string(threadId) + "/status");
    long total = 0;
    for (std::string line; std::getline(status, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            total += std::stol(line.substr(line.find(':') + 1));
    return total;
}

bool runOnMessageThread(std::function<void()> work)
{
    juce::WaitableEvent done;
    juce::MessageManager::callAsync(
        [&]
        {
            work();
            done.signal();
        });
    return done.wait(kDeliveryTimeoutMs);
}

class PluginMessageThread : public ::testing::Test
{
protected:
    // One for the whole program, as a loaded plug-in module holds one: once it is destroyed the
    // framework takes no more messages.
    static void SetUpTestSuite()
    {
        std::signal(SIGPIPE, SIG_IGN);
        thread = new juce::MessageThread();
        descriptorsAtStart = sortedRegisteredFds();
    }

    static std::vector<int> sortedRegisteredFds()
    {
        auto fds = juce::LinuxEventLoopInternal::getRegisteredFds();
        std::sort(fds.begin(), fds.end());
        return fds;
    }

    static inline juce::MessageThread* thread = nullptr;
    // What the run loop watched once the thread had started, before any test ran.
    static inline std::vector<int> descriptorsAtStart;
};

bool isTimerFd(int fd)
{
    std::array<char, 64> target{};
    const auto length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target.data(), target.size() - 1);
    return length > 0 && std::string(target.data(), static_cast<std::size_t>(length)) == "anon_inode:[timerfd]";
}

// A host that opens the editor takes the descriptors over from this thread. One added later, for
// a first timer started on another thread, was registered from a posted message, which changed
// the host's table of descriptor handlers under the host (from this thread, or from inside the
// host's own walk through it): the timers' descriptor is there from the start, and a first timer
// started on another thread changes nothing.
TEST_F(PluginMessageThread, WatchesTheTimersDescriptorFromItsStart)
{
    EXPECT_TRUE(std::any_of(descriptorsAtStart.begin(), descriptorsAtStart.end(), isTimerFd))
        << descriptorsAtStart.size() << " descriptors at the start, none of them the timers'";

    juce::WaitableEvent fired;
    juce::Timer::callAfterDelay(20, [&] { fired.signal(); });
    EXPECT_TRUE(fired.wait(kDeliveryTimeoutMs));
    EXPECT_EQ(sortedRegisteredFds(), descriptorsAtStart);
}

TEST_F(PluginMessageThread, DeliversMessagesPostedWhileItSleeps)
{
    for (int i = 0; i < 5; ++i)
    {
        juce::Thread::sleep(20); // long enough to be asleep in its wait
        std::atomic<bool> onMessageThread{false};
        ASSERT_TRUE(runOnMessageThread(
            [&] { onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread(); }))
            << "message " << i;
        EXPECT_TRUE(onMessageThread);
    }
}

TEST_F(PluginMessageThread, FiresTimersStartedOnIt)
{
    juce::WaitableEvent fired;
    std::atomic<int> count{0};
    ASSERT_TRUE(runOnMessageThread([&] { juce::Timer::callAfterDelay(30, [&] { fired.signal(); }); }));
    EXPECT_TRUE(fired.wait(kDeliveryTimeoutMs));

    // A repeating timer keeps firing.
    struct Repeating : juce::Timer
    {
        std::atomic<int>& ticks;
        explicit Repeating(std::atomic<int>& t) : ticks(t) {}
        void timerCallback() override { ++ticks; }
    };
    std::unique_ptr<Repeating> timer;
    ASSERT_TRUE(runOnMessageThread(
        [&]
        {
            timer = std::make_unique<Repeating>(count);
            timer->startTimer(10);
        }));
    for (int waited = 0; count < 5 && waited < kDeliveryTimeoutMs; waited += 10)
        juce::Thread::sleep(10);
    EXPECT_GE(count.load(), 5);
    ASSERT_TRUE(runOnMessageThread([&] { timer.reset(); }));
}

TEST_F(PluginMessageThread, WatchesAFileDescriptorRegisteredWhileItSleeps)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    juce::Thread::sleep(20);
    juce::WaitableEvent readable;
    std::atomic<bool> onMessageThread{false};
    juce::LinuxEventLoop::registerFdCallback(fds[0],
                                             [&](int fd)
                                             {
                                                 char byte = 0;
                                                 [[maybe_unused]] auto n = ::read(fd, &byte, 1);
                                                 onMessageThread =
                                                     juce::MessageManager::getInstance()->isThisTheMessageThread();
                                                 readable.signal();
                                             });
    juce::Thread::sleep(20);
    const char byte = 1;
    ASSERT_EQ(::write(fds[1], &byte, 1), 1);
    EXPECT_TRUE(readable.wait(kDeliveryTimeoutMs));
    EXPECT_TRUE(onMessageThread);
    juce::LinuxEventLoop::unregisterFdCallback(fds[0]);
    ::close(fds[0]);
    ::close(fds[1]);
}

// A host that drives the events stops the thread; when it lets go, the thread starts again and
// delivers what was posted in between.
TEST_F(PluginMessageThread, StopsAtOnceAndDeliversWhatWaitedWhenStartedAgain)
{
    juce::Thread::sleep(20);
    thread->stop();
    EXPECT_FALSE(thread->isRunning());

    juce::WaitableEvent delivered;
    juce::MessageManager::callAsync([&] { delivered.signal(); });
    EXPECT_FALSE(delivered.wait(50));

    thread->start();
    EXPECT_TRUE(delivered.wait(kDeliveryTimeoutMs));
}

// Counted, not timed: the thread used to look for work once a millisecond, hundreds of wake-ups
// in the quarter second below; asleep in its wait it has none.
TEST_F(PluginMessageThread, SleepsWhileNothingHappens)
{
    long threadId = 0;
    ASSERT_TRUE(runOnMessageThread([&] { threadId = static_cast<long>(::syscall(SYS_gettid)); }));
    // A loaded machine may still be running the thread's start-up work after a short wait: the
    // thread must find a quiet 250 ms within a few seconds of tries. The polling one woke about
    // 220 times in every such stretch.
    juce::Thread::sleep(50);
    long fewest = 0;
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        const long before = contextSwitchesOf(threadId);
        juce::Thread::sleep(250);
        const long woken = contextSwitchesOf(threadId) - before;
        fewest = attempt == 0 ? woken : std::min(fewest, woken);
        if (fewest < 10)
            break;
    }
    EXPECT_LT(fewest, 10);
}

} // namespace
