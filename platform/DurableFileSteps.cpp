#include "platform/DurableFileSteps.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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
