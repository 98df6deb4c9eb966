#include "editor/shell/manual/XdgOpenPageLauncher.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qv::orvela
{
namespace
{
constexpr const char* opener = "xdg-open";
// What execvp searches when PATH is unset.
constexpr const char* defaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

bool isExecutableFile(const std::string& path)
{
    struct stat info
    {
    };
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Runs in the detached grandchild, between fork and exec: only async-signal-safe calls, since
// the parent may have had other threads holding locks at the fork.
[[noreturn]] void execDetached(const char* executable, char* const* argv)
{
    ::setsid();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction byDefault
    {
    };
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(SIGPIPE, &byDefault, nullptr);
    ::sigaction(SIGCHLD, &byDefault, nullptr);
    const int devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0)
    {
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
    }
    ::closefrom(STDERR_FILENO + 1);
    ::execve(executable, argv, environ);
    ::_exit(127);
}

// Starts executable with argv through a double fork, so the started program belongs to init
// (or the session's subreaper) and this process has nothing left to reap or wait for. True when
// the program was handed to exec; whether exec then succeeds is not reported back.
bool spawnDetached(const std::string& executable, std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            execDetached(executable.c_str(), argv.data());
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
    {
        // A host that ignores SIGCHLD has the child reaped for it: it did run.
        if (errno == ECHILD)
            return true;
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

bool XdgOpenPageLauncher::openPage(const juce::File& page)
{
    // An absolute path also can never be taken for an option of the opener.
    const auto path = page.getFullPathName().toStdString();
    if (path.empty() || path.front() != '/')
        return false;
    const auto executable = findOnPath(opener);
    if (executable.empty())
        return false;
    return spawnDetached(executable, {opener, path});
}

std::string XdgOpenPageLauncher::findOnPath(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos)
        return {};
    const char* searchPath = std::getenv("PATH");
    const std::string folders = searchPath != nullptr ? searchPath : defaultSearchPath;
    std::size_t start = 0;
    while (start <= folders.size())
    {
        const auto end = std::min(folders.find(':', start), folders.size());
        const auto folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder.front() != '/')
            continue;
        const auto candidate = folder.back() == '/' ? folder + name : folder + "/" + name;
        if (isExecutableFile(candidate))
            return candidate;
    }
    return {};
}
} // namespace qv::orvela
