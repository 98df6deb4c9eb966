#include "platform/RoomLockAdapter.h"

#include "platform/AppDataDirectoryAdapter.h"

#include <mutex>
#include <set>

#if JUCE_LINUX || JUCE_BSD
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qv::orvela
{

namespace
{

std::set<std::string>& getRoomLockRegistry()
{
    static std::set<std::string> registry;
    return registry;
}

std::mutex& getRoomLockMutex()
{
    static std::mutex mutex;
    return mutex;
}

bool registerClaim(const std::string& roomId)
{
    const std::lock_guard<std::mutex> guard(getRoomLockMutex());
    return getRoomLockRegistry().insert(roomId).second;
}

void unregisterClaim(const std::string& roomId)
{
    const std::lock_guard<std::mutex> guard(getRoomLockMutex());
    getRoomLockRegistry().erase(roomId);
}

#if JUCE_LINUX || JUCE_BSD

// The identifier becomes part of a file name: any byte other than a letter, digit or hyphen is
// written as %XX, so a hostile identifier cannot leave the folder and distinct identifiers keep
// distinct files. Canonical identifiers come through unchanged.
std::string encodedFileName(const std::string& roomId)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string name = "Orvela-";
    for (const char c : roomId)
    {
        const auto byte = static_cast<unsigned char>(c);
        // ASCII only, never the locale's idea of a letter: every process must map alike.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (plain)
            name += c;
        else
            name += {'%', hex[byte >> 4], hex[byte & 15]};
    }
    return name;
}

// A directory of our own, not a link, open to nobody else; a wider mode is narrowed.
bool ensurePrivateFolder(const juce::File& folder)
{
    folder.getParentDirectory().createDirectory();
    const auto path = folder.getFullPathName().toStdString();
    ::mkdir(path.c_str(), 0700);
    struct stat info = {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 077) == 0 || ::chmod(path.c_str(), 0700) == 0;
}

// The framework reports a lock as entered when it could not even open the lock file, so the file
// is created and opened here first. This must happen before the lock is entered: closing any
// descriptor of a file drops every lock this process holds on it.
bool lockFileOpens(const juce::File& file)
{
    const int fd = ::open(file.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::unique_ptr<juce::InterProcessLock> makeProcessLock(const std::string& roomId)
{
    const auto folder = RoomLockAdapter::getLockFolder();
    if (!ensurePrivateFolder(folder))
        return nullptr;
    const auto file = folder.getChildFile(juce::String::fromUTF8(encodedFileName(roomId).c_str()));
    if (!lockFileOpens(file))
        return nullptr;
    // An absolute name puts the framework's lock file into our folder instead of the shared,
    // world-writable temporary folder.
    return std::make_unique<juce::InterProcessLock>(file.getFullPathName());
}

#else

juce::String lockName(const std::string& roomId)
{
    return "Orvela-" + juce::String::fromUTF8(roomId.c_str(), static_cast<int>(roomId.size()));
}

std::unique_ptr<juce::InterProcessLock> makeProcessLock(const std::string& roomId)
{
    return std::make_unique<juce::InterProcessLock>(lockName(roomId));
}

#endif

} // namespace

RoomLockAdapter::~RoomLockAdapter()
{
    unlock();
}

juce::File RoomLockAdapter::getLockFolder()
{
    return AppDataDirectoryAdapter::getAppDataRoot().getSiblingFile("Orvela-locks");
}

bool RoomLockAdapter::tryLock(const std::string& roomId)
{
    unlock();
    if (!registerClaim(roomId))
        return false;
    auto processLock = makeProcessLock(roomId);
    if (processLock == nullptr || !processLock->enter(0))
    {
        processLock.reset();
        unregisterClaim(roomId);
        return false;
    }
    heldLock = std::move(processLock);
    heldRoomId = roomId;
    return true;
}

void RoomLockAdapter::unlock()
{
    if (heldLock == nullptr)
        return;
    heldLock->exit();
    heldLock.reset();
    unregisterClaim(heldRoomId);
    heldRoomId.clear();
}

} // namespace qv::orvela
