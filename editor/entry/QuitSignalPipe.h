#pragma once

#include <csignal>
#include <initializer_list>
#include <vector>

namespace qv::orvela
{

/** Turns the signals that ask a program to quit (Ctrl-C, a desktop logout) into a byte on a
    pipe, so that the quit itself can run where it is safe: a watch on the pipe's read end. The
    handler only writes that byte; it leaves errno as it found it, and it is installed with
    SA_RESTART, so a system call it interrupts in any thread of the program goes on instead of
    failing with EINTR. One at a time in a process; not for programs that handle these signals
    themselves. Construction and destruction: one thread, the one that owns the watch. */
class QuitSignalPipe
{
public:
    /** Opens the pipe and installs the handler for each of signals; on failure nothing is
        installed and isOpen is false. */
    explicit QuitSignalPipe(std::initializer_list<int> signals);
    /** Puts back the handlers it replaced, then closes the pipe. */
    ~QuitSignalPipe();

    QuitSignalPipe(const QuitSignalPipe&) = delete;
    QuitSignalPipe& operator=(const QuitSignalPipe&) = delete;

    /** True when the pipe is open and the handlers installed. */
    bool isOpen() const noexcept { return readEnd >= 0; }
    /** The end to watch: readable once a signal came. Non-blocking. */
    int getReadEnd() const noexcept { return readEnd; }
    /** Reads every byte waiting; true when at least one signal had come. */
    bool drain() const;

private:
    struct Replaced
    {
        int signal;
        struct sigaction action;
    };

    int readEnd = -1;
    std::vector<Replaced> replaced;
};

} // namespace qv::orvela
