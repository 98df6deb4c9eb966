#pragma once

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace orvela_host_tests
{

/** Says what a test was doing when it has run far longer than it should: a test that blocks for
    good (in the plug-in's message thread, in an unload) is otherwise only killed by CTest's
    time-out, which prints nothing of where it stood. After the bound it prints the test's name
    and every thread's stack (through gdb, where it is installed), once; the test goes on, and
    CTest's time-out still ends it. Choose a bound between the test's longest legitimate wait and
    its CTest time-out. */
class StuckTestReport : public ::testing::EmptyTestEventListener
{
public:
    explicit StuckTestReport(std::chrono::seconds bound) : bound(bound) {}

    ~StuckTestReport() override { stopWatching(); }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        stopWatching();
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        const std::scoped_lock guard(mutex);
        ended = false;
        watch = std::thread([this, name] { watchOver(name); });
    }

    void OnTestEnd(const ::testing::TestInfo&) override { stopWatching(); }

private:
    void stopWatching()
    {
        {
            const std::scoped_lock guard(mutex);
            ended = true;
        }
        changed.notify_all();
        if (watch.joinable())
            watch.join();
    }

    void watchOver(const std::string& name)
    {
        std::unique_lock guard(mutex);
        if (changed.wait_for(guard, bound, [this] { return ended; }))
            return;
        guard.unlock();
        std::fprintf(stderr, "\n==== %s has run for %lld s without ending; its threads now:\n", name.c_str(),
                     static_cast<long long>(bound.count()));
        std::fflush(nullptr);
        // A debugger that is this program's child may read it where the kernel asks for consent.
        ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        const std::string command = "gdb -batch -nx -p " + std::to_string(::getpid()) +
                                    " -ex 'thread apply all bt' </dev/null 2>&1 | grep -v '^\\[' >&2";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "==== (no stacks: gdb could not read the program)\n");
        std::fflush(nullptr);
    }

    const std::chrono::seconds bound;
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = true;
    std::thread watch;
};

} // namespace orvela_host_tests
