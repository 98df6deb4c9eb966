#include "editor/entry/QuitSignalPipe.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

using qv::orvela::QuitSignalPipe;

namespace
{

// A pipe of the test's own whose read end a thread blocks on.
struct Pipe
{
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~Pipe()
    {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int ends[2] = {-1, -1};
};

} // namespace

TEST(QuitSignalPipe, EachSignalBecomesAByteOnThePipe)
{
    QuitSignalPipe pipe({SIGINT, SIGTERM});
    ASSERT_TRUE(pipe.isOpen());
    EXPECT_FALSE(pipe.drain());
    for (const int signal : {SIGINT, SIGTERM})
    {
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_TRUE(pipe.drain()) << "signal " << signal;
        EXPECT_FALSE(pipe.drain());
    }
}

// Code that reads errno right after a call that failed may be interrupted by the signal before
// it reads it. The handler's own write fails too once the pipe is full of unread requests.
TEST(QuitSignalPipe, TheHandlerLeavesErrnoAsItFoundItEvenWhenItsWriteFails)
{
    QuitSignalPipe pipe({SIGTERM});
    ASSERT_TRUE(pipe.isOpen());
    for (const bool pipeFull : {false, true})
    {
        SCOPED_TRACE(pipeFull ? "pipe full" : "pipe empty");
        if (pipeFull)
        {
            // Fill the pipe through the handler itself until its write would block.
            const int capacity = ::fcntl(pipe.getReadEnd(), F_GETPIPE_SZ);
            ASSERT_GT(capacity, 0);
            for (int i = 0; i < capacity; ++i)
                ::raise(SIGTERM);
        }
        errno = EDOM;
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_EQ(errno, EDOM);
    }
    EXPECT_TRUE(pipe.drain());
}

// A thread blocked in a system call when the signal lands on it must go on waiting, not come
// back with EINTR: hardly any code of the program and its libraries retries such a call.
TEST(QuitSignalPipe, ABlockingCallInTheThreadTheSignalLandsOnIsNotInterrupted)
{
    QuitSignalPipe pipe({SIGTERM});
    ASSERT_TRUE(pipe.isOpen());
    Pipe other;
    std::atomic<bool> started{false};
    std::atomic<ssize_t> result{0};
    std::atomic<int> error{0};
    std::thread reader(
        [&]
        {
            char byte = 0;
            started = true;
            result = ::read(other.ends[0], &byte, 1);
            error = errno;
        });
    while (!started)
        std::this_thread::yield();
    // Several signals, some surely while the read waits; none may end it.
    for (int i = 0; i < 5; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(::pthread_kill(reader.native_handle(), SIGTERM), 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const char byte = 7;
    ASSERT_EQ(::write(other.ends[1], &byte, 1), 1);
    reader.join();
    EXPECT_EQ(result.load(), 1) << "read failed with errno " << error.load();
    EXPECT_TRUE(pipe.drain());
}

TEST(QuitSignalPipe, EndingPutsBackTheHandlersItReplaced)
{
    struct sigaction before
    {
    };
    ::sigaction(SIGTERM, nullptr, &before);
    {
        QuitSignalPipe pipe({SIGTERM});
        struct sigaction during
        {
        };
        ::sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after
    {
    };
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}
