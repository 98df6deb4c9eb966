#include "platform/DurableFileSteps.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::orvela
{

namespace
{

const char* pathOf(const juce::File& file)
{
    return file.getFullPathName().toRawUTF8();
}

#if defined(__linux__)
// What a rename that refuses to replace reports when the file system cannot rename that way
// (rather than because of the files involved).
bool isUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP;
}
#endif

// Closes a descriptor when the scope ends.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd; }

private:
    int fd;
};

bool isSameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool syncFolder(const juce::File& folder)
{
    const int descriptor = ::open(pathOf(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool synced = ::fsync(descriptor) == 0;
    // Some file systems cannot sync a folder and say so; they write their names through by other
    // means, and refusing every write there would keep any change from being saved.
    if (!synced && (errno == EINVAL || errno == EBADF || errno == ENOTSUP || errno == EOPNOTSUPP))
        synced = true;
    ::close(descriptor);
    return synced;
}

MoveOutcome linkThenUnlink(const juce::File& from, const juce::File& to)
{
    if (::link(pathOf(from), pathOf(to)) != 0)
        return errno == EEXIST ? MoveOutcome::TargetExists : MoveOutcome::Failed;
    // The target holds the content now; a source left behind by a failed unlink is a second name
    // of it, which its temporary file's owner removes.
    ::unlink(pathOf(from));
    return MoveOutcome::Moved;
}

MoveOutcome renameWithoutReplacing(const juce::File& from, const juce::File& to)
{
#if defined(__linux__)
    if (::renameat2(AT_FDCWD, pathOf(from), AT_FDCWD, pathOf(to), RENAME_NOREPLACE) == 0)
        return MoveOutcome::Moved;
    if (errno == EEXIST)
        return MoveOutcome::TargetExists;
    if (isUnsupported(errno))
        return linkThenUnlink(from, to);
    return MoveOutcome::Failed;
#else
    return linkThenUnlink(from, to);
#endif
}

LinkOutcome linkInFolder(const juce::File& source, const juce::File& target)
{
    const juce::File folderFile = target.getParentDirectory();
    if (source.getParentDirectory() != folderFile)
        return LinkOutcome::NotLinked;
    const std::string sourceName = source.getFileName().toStdString();
    const std::string targetName = target.getFileName().toStdString();
    const Descriptor folder(::open(pathOf(folderFile), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0)
        return LinkOutcome::NotLinked;
    // Opened without following a link and without waiting (a named pipe), then asked of the
    // descriptor: only the regular file that lies in the folder itself gets a second name.
    const Descriptor file(::openat(folder.get(), sourceName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened = {};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return LinkOutcome::NotLinked;
    // A hard link never follows a link at its source (no AT_SYMLINK_FOLLOW).
    if (::linkat(folder.get(), sourceName.c_str(), folder.get(), targetName.c_str(), 0) != 0)
        return errno == EEXIST ? LinkOutcome::TargetExists : LinkOutcome::NotLinked;
    // The source's name may have been given to something else since it was opened: then the new
    // name, just made, names that and goes again.
    struct stat made = {};
    if (::fstatat(folder.get(), targetName.c_str(), &made, AT_SYMLINK_NOFOLLOW) != 0 || !isSameFile(made, opened))
    {
        ::unlinkat(folder.get(), targetName.c_str(), 0);
        return LinkOutcome::NotLinked;
    }
    // The file's content is on the disk since it was written; the new name is once its folder
    // is. A folder that could not be synced leaves the name in place all the same, as a copy's
    // rename does: the caller would otherwise make it again under a name that now refuses.
    ::fsync(folder.get());
    return LinkOutcome::Linked;
}

bool createFolderDurably(const juce::File& folder)
{
    if (folder.isDirectory())
        return true;
    const juce::File parent = folder.getParentDirectory();
    if (parent == folder || !createFolderDurably(parent))
        return false;
    if (::mkdir(pathOf(folder), 0777) != 0)
        return errno == EEXIST && folder.isDirectory();
    return syncFolder(parent);
}

} // namespace qv::orvela
