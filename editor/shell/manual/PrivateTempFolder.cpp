#include "editor/shell/manual/PrivateTempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::orvela
{
namespace
{
constexpr mode_t privateMode = 0700;
constexpr mode_t othersBits = 0077;

bool isAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

bool isPlainName(const juce::String& name)
{
    return name.isNotEmpty() && name != "." && name != ".." && !name.containsChar('/') && !name.containsChar('\0');
}

// Opens path as a folder without following a link in its last part: a link fails with ELOOP, a
// file with ENOTDIR. The descriptor pins what was checked, so the checks and the mode change act
// on one and the same folder even if the name were swapped meanwhile.
int openFolderNoFollow(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Accepts the open folder when this user owns it and, after an optional tightening, only this
// user may enter it (and may read, write and search it).
bool isOwnPrivateFolder(int fd, bool mayTighten)
{
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & othersBits) == 0 && (info.st_mode & privateMode) == privateMode)
        return true;
    return mayTighten && ::fchmod(fd, privateMode) == 0;
}

// Creates path with mode 0700, or checks the folder that is already there; see the class note.
juce::File makePrivateFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), privateMode) != 0 && errno != EEXIST)
        return {};
    const int fd = openFolderNoFollow(path);
    if (fd < 0)
        return {};
    const bool accepted = isOwnPrivateFolder(fd, true);
    ::close(fd);
    return accepted ? juce::File(juce::String::fromUTF8(path.c_str())) : juce::File();
}

// $XDG_RUNTIME_DIR as the session manager made it: the user's own, closed to everyone else. It is
// not ours to change, so a looser mode makes it unusable rather than tightened.
juce::File runtimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!isAbsolute(runtime))
        return {};
    const int fd = openFolderNoFollow(runtime);
    if (fd < 0)
        return {};
    const bool accepted = isOwnPrivateFolder(fd, false);
    ::close(fd);
    return accepted ? juce::File(juce::String::fromUTF8(runtime)) : juce::File();
}

// The temporary folder that holds the fallback folder: nobody but root and this user may rename
// or replace entries in it, either because they own it or because it is sticky.
bool isSafeParent(const char* path)
{
    struct stat info
    {
    };
    if (::stat(path, &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if (info.st_uid != 0 && info.st_uid != ::geteuid())
        return false;
    const bool othersMayWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return !othersMayWrite || (info.st_mode & S_ISVTX) != 0;
}

std::string temporaryFolderPath()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string path = isAbsolute(tmp) ? tmp : "/tmp";
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}
} // namespace

juce::File PrivateTempFolder::locate()
{
    if (auto runtime = runtimeFolder(); runtime != juce::File())
        return runtime;
    const auto parent = temporaryFolderPath();
    if (!isSafeParent(parent.c_str()))
        return {};
    const auto separator = parent == "/" ? "" : "/";
    return makePrivateFolder(parent + separator + getFallbackName().toStdString());
}

juce::File PrivateTempFolder::subfolder(const juce::String& name)
{
    return subfolder(locate(), name);
}

juce::File PrivateTempFolder::subfolder(const juce::File& parent, const juce::String& name)
{
    if (parent == juce::File() || !isPlainName(name))
        return {};
    return makePrivateFolder(parent.getChildFile(name).getFullPathName().toStdString());
}

juce::String PrivateTempFolder::getFallbackName()
{
    return "orvela-" + juce::String(static_cast<juce::uint64>(::geteuid()));
}
} // namespace qv::orvela
