#include "platform/RoomLockAdapter.h"

#include "platform/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

const std::string roomA = "0b7c3f7e-1d2a-4c5b-9e8f-00112233aabb";
const std::string roomB = "5d1e9a40-7b3c-4f21-a6d8-ffeeddccbbaa";

// Set in the environment of a copy of this test program that acts as a second process: it tries
// to claim the room, reports "1" or "0" on descriptor 3, holds on until its standard input
// closes, then releases the claim and exits before any test runs.
const char* const holdRoomVariable = "ORVELA_TEST_HOLD_ROOM";
constexpr int reportDescriptor = 3;

class RoomHolderEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const char* roomId = std::getenv(holdRoomVariable);
        if (roomId == nullptr)
            return;
        qv::orvela::RoomLockAdapter lock;
        const char report = lock.tryLock(roomId) ? '1' : '0';
        [[maybe_unused]] const auto written = ::write(reportDescriptor, &report, 1);
        char ignored = 0;
        while (::read(STDIN_FILENO, &ignored, 1) > 0)
        {
        }
        lock.unlock();
        std::_Exit(0);
    }
};

[[maybe_unused]] ::testing::Environment* const holderEnvironment =
    ::testing::AddGlobalTestEnvironment(new RoomHolderEnvironment);

// A second process running this program as a room holder (see above).
class RoomHolderProcess
{
public:
    explicit RoomHolderProcess(const std::string& roomId)
    {
        int toChild[2] = {-1, -1};
        int fromChild[2] = {-1, -1};
        if (!makePipeAboveChildDescriptors(toChild) || !makePipeAboveChildDescriptors(fromChild))
            return;
        // The pipe ends close themselves at the exec; only their copies on the child's standard
        // input and report descriptor stay open there. None of them can be one of those two
        // numbers, so no copy lands on an end that is still to be copied, and nothing closed in
        // the child is a copy it needs, whichever descriptors the shell left open or free.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], reportDescriptor);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

        std::vector<std::string> variables{std::string(holdRoomVariable) + "=" + roomId};
        for (char** entry = environ; *entry != nullptr; ++entry)
            variables.emplace_back(*entry);
        std::vector<char*> envp;
        for (auto& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string program =
            juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName().toStdString();
        std::string filter = "--gtest_filter=RoomLockAdapter.ClaimHeldByAnotherProcessIsRefused";
        char* argv[] = {program.data(), filter.data(), nullptr};

        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        release = toChild[1];
        report = fromChild[0];
    }

    ~RoomHolderProcess() { end(); }

    RoomHolderProcess(const RoomHolderProcess&) = delete;
    RoomHolderProcess& operator=(const RoomHolderProcess&) = delete;

    /** The holder's claim result: '1', '0', or '?' when it said nothing within ten seconds. */
    char claimResult()
    {
        pollfd entry{report, POLLIN, 0};
        char result = '?';
        if (pid > 0 && ::poll(&entry, 1, 10000) == 1 && ::read(report, &result, 1) != 1)
            result = '?';
        return result;
    }

    /** Lets the holder release its claim and exit; waits for it. */
    void end()
    {
        closeDescriptor(release);
        waitForExit();
        closeDescriptor(report);
    }

    /** Ends the holder without letting it release anything, as a crash would. */
    void kill()
    {
        if (pid > 0)
            ::kill(pid, SIGKILL);
        end();
    }

private:
    // A pipe whose two ends close at an exec and lie above the descriptors the child is given: a
    // free descriptor 3 in this process would otherwise be where pipe() puts an end.
    static bool makePipeAboveChildDescriptors(int (&ends)[2])
    {
        int made[2] = {-1, -1};
        if (::pipe2(made, O_CLOEXEC) != 0)
            return false;
        for (int i = 0; i < 2; ++i)
        {
            ends[i] = ::fcntl(made[i], F_DUPFD_CLOEXEC, reportDescriptor + 1);
            ::close(made[i]);
        }
        if (ends[0] >= 0 && ends[1] >= 0)
            return true;
        closeDescriptor(ends[0]);
        closeDescriptor(ends[1]);
        return false;
    }

    static void closeDescriptor(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    void waitForExit()
    {
        if (pid > 0)
            ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

    pid_t pid = -1;
    int release = -1;
    int report = -1;
};

class RoomLockAdapter : public ::testing::Test
{
protected:
    using Lock = qv::orvela::RoomLockAdapter;

    static mode_t modeOf(const juce::File& file)
    {
        struct stat info = {};
        ::lstat(file.getFullPathName().toRawUTF8(), &info);
        return info.st_mode & 07777;
    }

    qv::orvela::test::TemporaryHome home;
};

TEST_F(RoomLockAdapter, OneClaimPerRoomWithinTheProcess)
{
    Lock first;
    Lock second;
    ASSERT_TRUE(first.tryLock(roomA));
    EXPECT_FALSE(second.tryLock(roomA));
    EXPECT_TRUE(second.tryLock(roomB));
    EXPECT_TRUE(first.tryLock(roomA)) << "claiming the held room again must succeed";

    first.unlock();
    first.unlock();
    Lock third;
    EXPECT_TRUE(third.tryLock(roomA));
}

TEST_F(RoomLockAdapter, FailedClaimReleasesTheEarlierOne)
{
    Lock holder;
    Lock loser;
    ASSERT_TRUE(holder.tryLock(roomA));
    ASSERT_TRUE(loser.tryLock(roomB));

    EXPECT_FALSE(loser.tryLock(roomA));
    Lock other;
    EXPECT_TRUE(other.tryLock(roomB)) << "the failed adapter still held its earlier room";
}

TEST_F(RoomLockAdapter, DestroyingAHolderFreesTheRoomAtOnce)
{
    {
        Lock holder;
        ASSERT_TRUE(holder.tryLock(roomA));
    }
    Lock next;
    EXPECT_TRUE(next.tryLock(roomA));
    next.unlock();
    RoomHolderProcess other(roomA);
    EXPECT_EQ(other.claimResult(), '1');
}

TEST_F(RoomLockAdapter, ClaimHeldByAnotherProcessIsRefused)
{
    RoomHolderProcess other(roomA);
    ASSERT_EQ(other.claimResult(), '1');

    Lock lock;
    EXPECT_FALSE(lock.tryLock(roomA));
    EXPECT_TRUE(lock.tryLock(roomB));

    other.end();
    EXPECT_TRUE(lock.tryLock(roomA));
}

TEST_F(RoomLockAdapter, AnotherProcessCannotTakeAHeldClaim)
{
    Lock lock;
    ASSERT_TRUE(lock.tryLock(roomA));
    RoomHolderProcess refused(roomA);
    EXPECT_EQ(refused.claimResult(), '0');
    refused.end();

    lock.unlock();
    RoomHolderProcess accepted(roomA);
    EXPECT_EQ(accepted.claimResult(), '1');
}

TEST_F(RoomLockAdapter, ClaimOfACrashedProcessIsFreed)
{
    RoomHolderProcess other(roomA);
    ASSERT_EQ(other.claimResult(), '1');
    other.kill();

    Lock lock;
    EXPECT_TRUE(lock.tryLock(roomA));
}

TEST_F(RoomLockAdapter, LockFilesLiveInAFolderOnlyTheUserMayEnter)
{
    const auto folder = Lock::getLockFolder();
    ASSERT_TRUE(folder.isAChildOf(home.getFolder()));
    folder.createDirectory();
    ::chmod(folder.getFullPathName().toRawUTF8(), 0777);

    Lock lock;
    ASSERT_TRUE(lock.tryLock(roomA));
    EXPECT_EQ(modeOf(folder), 0700u) << "a folder open to others must be narrowed";
    const auto file = folder.getChildFile("Orvela-" + roomA);
    ASSERT_TRUE(file.existsAsFile());
    EXPECT_EQ(modeOf(file) & 077u, 0u);
}

TEST_F(RoomLockAdapter, FolderReplacedByALinkIsRefused)
{
    const auto shared = home.getFolder().getChildFile("shared");
    shared.createDirectory();
    const auto folder = Lock::getLockFolder();
    folder.getParentDirectory().createDirectory();
    ASSERT_EQ(::symlink(shared.getFullPathName().toRawUTF8(), folder.getFullPathName().toRawUTF8()), 0);

    Lock lock;
    EXPECT_FALSE(lock.tryLock(roomA));
    EXPECT_EQ(shared.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

TEST_F(RoomLockAdapter, LockFileThatCannotBeOpenedIsNotAcquired)
{
    const auto blocker = Lock::getLockFolder().getChildFile("Orvela-" + roomA);
    ASSERT_TRUE(blocker.createDirectory());

    Lock lock;
    EXPECT_FALSE(lock.tryLock(roomA));

    ASSERT_TRUE(blocker.deleteRecursively());
    EXPECT_TRUE(lock.tryLock(roomA)) << "the failed claim stayed in the registry";
}

TEST_F(RoomLockAdapter, IdentifierCannotLeaveTheLockFolder)
{
    const auto folder = Lock::getLockFolder();
    Lock hostile;
    Lock plain;
    EXPECT_TRUE(hostile.tryLock("../../escape"));
    EXPECT_TRUE(plain.tryLock("..%2F..%2Fescape")) << "two identifiers shared one lock file";

    EXPECT_FALSE(folder.getSiblingFile("escape").exists());
    EXPECT_FALSE(folder.getParentDirectory().getSiblingFile("escape").exists());
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 2);
}

} // namespace
