#include "editor/entry/QuitSignalPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace qv::orvela
{
namespace
{

// The handler's end of the pipe. Only the handler and the owner's constructor and destructor
// touch it, and the handlers are gone before the destructor closes it.
volatile sig_atomic_t writeEnd = -1;

// Runs between any two instructions of any thread: a write(2) is all it may do, and errno, which
// the interrupted code may be about to read, must come back unchanged even when the write fails
// (a pipe already full of quit requests).
void requestQuit(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

QuitSignalPipe::QuitSignalPipe(std::initializer_list<int> signals)
{
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readEnd = ends[0];
    writeEnd = ends[1];
    struct sigaction action
    {
    };
    action.sa_handler = requestQuit;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART a signal would make a blocking call of whichever thread received it
    // (a read, a wait, a poll of the audio device) fail with EINTR, which little code retries.
    action.sa_flags = SA_RESTART;
    for (const int signal : signals)
    {
        Replaced previous{signal, {}};
        if (::sigaction(signal, &action, &previous.action) == 0)
            replaced.push_back(previous);
    }
}

QuitSignalPipe::~QuitSignalPipe()
{
    if (readEnd < 0)
        return;
    for (const auto& previous : replaced)
        ::sigaction(previous.signal, &previous.action, nullptr);
    const int handlerEnd = writeEnd;
    writeEnd = -1;
    ::close(handlerEnd);
    ::close(readEnd);
}

bool QuitSignalPipe::drain() const
{
    bool any = false;
    char bytes[16];
    while (::read(readEnd, bytes, sizeof(bytes)) > 0)
        any = true;
    return any;
}

} // namespace qv::orvela
