// Deleting a room whole or not at all, on the real rooms folder: with folders that can't be
// written (as a user that is not root: root may write anything), and with the program killed
// between any two of the delete's steps.
#include "TemporaryHome.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/JsonSerializerAdapter.h"

#include "core/rooms/loading/RoomCatalog.h"
#include "core/rooms/names/RoomPathNames.h"
#include "core/rooms/names/Uuid.h"
#include "core/rooms/writing/RoomFolderDeletion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace qv::orvela;
using core::RoomDeletion;

namespace
{

namespace fs = std::filesystem;

// The user a root test runs its child as: nobody, whom no file here belongs to but those given.
constexpr uid_t kUnprivilegedId = 65534;
constexpr int kCannotRun = 77;

class RoomDeletionOnDisk : public ::testing::Test
{
protected:
    static fs::path root()
    {
        return fs::path(AppDataDirectoryAdapter::getAppDataRoot().getFullPathName().toStdString());
    }

    // A room as the program leaves it: room.json, its name record, a sound, a dry file and a
    // render, plus extra sounds to make the delete take a while.
    std::string makeRoom(int extraSounds = 0)
    {
        const std::string id = core::makeUuid();
        const fs::path folder = root() / id;
        for (const char* sub : {"samples", "dry", "binauralized"})
            fs::create_directories(folder / sub);
        write(folder / "room.json", "{\"name\": \"Doomed\"}");
        write(folder / "room-name.txt", "Doomed");
        write(folder / "dry" / "0123456789abcdef.wav", "dry");
        write(folder / "binauralized" / "fedcba9876543210.wav", "render");
        for (int i = 0; i <= extraSounds; ++i)
            write(folder / "samples" / (core::makeUuid() + ".wav"), "sound");
        return id;
    }

    static void write(const fs::path& path, const std::string& text)
    {
        ASSERT_TRUE(juce::File(path.string()).replaceWithText(text));
    }

    // Every entry below the rooms folder with its size: any file deleted, changed or made shows.
    static std::vector<std::string> snapshot()
    {
        std::vector<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(root()))
            entries.push_back(entry.path().string() + " " +
                              (entry.is_regular_file() ? std::to_string(entry.file_size()) : std::string("dir")));
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    static std::vector<std::string> listedIds()
    {
        std::vector<std::string> ids;
        core::RoomCatalog catalog(std::make_unique<AppDataDirectoryAdapter>(),
                                  std::make_unique<JsonSerializerAdapter>());
        for (const auto& entry : catalog.listRooms())
            ids.push_back(entry.roomId);
        return ids;
    }

    // Runs the whole delete of roomId in a child process, as a user that is not root when this
    // test runs as root (the rooms folder is then given to that user); its outcome, or nothing
    // when no such user can be taken here.
    std::optional<RoomDeletion> deleteAsUnprivilegedUser(const std::string& roomId)
    {
        const bool asRoot = ::geteuid() == 0;
        if (asRoot)
            giveHomeTo(kUnprivilegedId);
        const pid_t child = ::fork();
        if (child == 0)
        {
            if (asRoot && (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 ||
                           ::setuid(kUnprivilegedId) != 0 || ::access(root().c_str(), R_OK | X_OK) != 0))
                ::_exit(kCannotRun);
            AppDataDirectoryAdapter directory;
            ::_exit(static_cast<int>(core::deleteRoomFolderWhole(directory, roomId)));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) == kCannotRun)
            return std::nullopt;
        return static_cast<RoomDeletion>(WEXITSTATUS(status));
    }

    // How a traced child ended: killed after `steps` removal steps, or by itself after making
    // them all.
    struct TracedRun
    {
        bool killed = false;
        int steps = 0;
    };

    // Runs work in a child process that this one stops at each call that removes or renames an
    // entry (unlink, rmdir, rename and their forms relative to a folder), and kills it once
    // `steps` of those calls have returned, before the next one starts; a child that makes fewer
    // ends by itself. Nothing when no child can be traced here.
    static std::optional<TracedRun> runKilledAfterRemovalSteps(int steps, const std::function<void()>& work)
    {
        const pid_t child = ::fork();
        if (child == 0)
        {
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                ::_exit(kCannotRun);
            ::raise(SIGSTOP);
            work();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSTOPPED(status) ||
            ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0)
        {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            return std::nullopt;
        }
        TracedRun run;
        bool inRemoval = false;
        long signal = 0;
        while (true)
        {
            if (run.steps == steps)
            {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
                run.killed = true;
                return run;
            }
            ::ptrace(PTRACE_SYSCALL, child, nullptr, signal);
            ::waitpid(child, &status, 0);
            if (WIFEXITED(status) || WIFSIGNALED(status))
                return run;
            signal = 0;
            if (WSTOPSIG(status) != (SIGTRAP | 0x80))
            {
                signal = WSTOPSIG(status);
                continue;
            }
            __ptrace_syscall_info info = {};
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0)
                continue;
            if (info.op == PTRACE_SYSCALL_INFO_ENTRY)
                inRemoval = isRemovalCall(static_cast<long>(info.entry.nr));
            else if (info.op == PTRACE_SYSCALL_INFO_EXIT && inRemoval)
            {
                inRemoval = false;
                ++run.steps;
            }
        }
    }

    static bool isRemovalCall(long number)
    {
        switch (number)
        {
#ifdef SYS_unlink
        case SYS_unlink:
#endif
#ifdef SYS_rmdir
        case SYS_rmdir:
#endif
#ifdef SYS_rename
        case SYS_rename:
#endif
#ifdef SYS_renameat
        case SYS_renameat:
#endif
        case SYS_unlinkat:
        case SYS_renameat2:
            return true;
        default:
            return false;
        }
    }

    void giveHomeTo(uid_t user)
    {
        const fs::path home = home_.getFolder().getFullPathName().toStdString();
        ::lchown(home.c_str(), user, user);
        for (const auto& entry : fs::recursive_directory_iterator(home))
            ::lchown(entry.path().c_str(), user, user);
    }

    test::TemporaryHome home_;
};

} // namespace

// Whatever folder is in the way, nothing of the room is removed and it stays listed; a folder
// that lets go deletes the room whole.
TEST_F(RoomDeletionOnDisk, LeavesTheRoomWholeWhereAFolderCannotBeWritten)
{
    struct Case
    {
        const char* what;
        std::function<std::vector<fs::path>(const fs::path& room)> locked;
        RoomDeletion outcome;
    };
    const Case cases[] = {
        {"its samples folder", [](const fs::path& room) { return std::vector<fs::path>{room / "samples"}; },
         RoomDeletion::FilesLocked},
        {"the whole room folder",
         [](const fs::path& room) {
             return std::vector<fs::path>{room / "samples", room / "dry", room / "binauralized", room};
         },
         RoomDeletion::FilesLocked},
        {"the rooms folder", [](const fs::path&) { return std::vector<fs::path>{root()}; }, RoomDeletion::FolderLocked},
    };
    for (const Case& c : cases)
    {
        const std::string id = makeRoom();
        const auto locked = c.locked(root() / id);
        for (const fs::path& folder : locked)
            fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        const auto before = snapshot();

        const auto outcome = deleteAsUnprivilegedUser(id);
        if (!outcome)
            GTEST_SKIP() << "no user that is not root can be taken here";

        EXPECT_EQ(*outcome, c.outcome) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what << ": a part of the room was removed or moved";
        for (const fs::path& folder : locked)
            fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(listedIds(), std::vector<std::string>{id}) << c.what;

        EXPECT_EQ(deleteAsUnprivilegedUser(id), RoomDeletion::Deleted) << c.what << ", once it can be written";
        EXPECT_FALSE(fs::exists(root() / id)) << c.what;
        EXPECT_TRUE(listedIds().empty()) << c.what;
    }
}

// A room's folder holding files of the user's besides the room's own: the room goes, and the
// user's files stay where they were, in a folder that is no room.
TEST_F(RoomDeletionOnDisk, KeepsTheUsersFilesWhereTheyWere)
{
    const std::string id = makeRoom();
    write(root() / id / "notes.txt", "mine");
    write(root() / id / "samples" / "take 1.wav", "mine");
    AppDataDirectoryAdapter directory;

    EXPECT_EQ(core::deleteRoomFolderWhole(directory, id), RoomDeletion::Deleted);

    EXPECT_EQ(snapshot(),
              (std::vector<std::string>{(root() / id).string() + " dir", (root() / id / "notes.txt").string() + " 4",
                                        (root() / id / "samples").string() + " dir",
                                        (root() / id / "samples" / "take 1.wav").string() + " 4"}));
    EXPECT_TRUE(listedIds().empty());
}

// The program killed after each step of a delete that removes or renames an entry, in turn: every
// kill leaves the whole room, listed, or none that lists; the next listing finishes what a kill
// left, and a room beside it never changes. The kills are placed by stopping the deleting process
// at each of those steps, so each moment between two of them is tried once, whatever the speed of
// the machine.
TEST_F(RoomDeletionOnDisk, AKillAtAnyMomentLeavesTheWholeRoomOrNoneThatLists)
{
    const std::string kept = makeRoom();
    constexpr int kExtraSounds = 3;
    // room.json, its name record, the dry file, the render and the sounds.
    constexpr int kFiles = 4 + 1 + kExtraSounds;
    int killedMidDelete = 0;
    std::optional<int> stepsOfAWholeDelete;
    for (int killAfter = 0; !stepsOfAWholeDelete && killAfter < 200; ++killAfter)
    {
        const std::string id = makeRoom(kExtraSounds);
        const auto roomBefore = snapshot();
        const auto run = runKilledAfterRemovalSteps(killAfter,
                                                    [&id]
                                                    {
                                                        AppDataDirectoryAdapter directory;
                                                        core::deleteRoomFolderWhole(directory, id);
                                                    });
        if (!run)
            GTEST_SKIP() << "no process can be traced here";
        if (!run->killed)
            stepsOfAWholeDelete = run->steps;

        const std::string when = "killed after " + std::to_string(killAfter) + " steps";
        const bool whole = snapshot() == roomBefore;
        const bool aside = fs::exists(root() / core::makeDeletingFolderName(id));
        killedMidDelete += aside && !whole ? 1 : 0;
        const auto listed = listedIds();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), id), whole ? 1 : 0) << when << ": a part of a room lists";
        EXPECT_EQ(std::count(listed.begin(), listed.end(), kept), 1) << when;
        EXPECT_FALSE(fs::exists(root() / core::makeDeletingFolderName(id)))
            << when << ": the listing did not finish the delete";
        if (!whole)
        {
            EXPECT_FALSE(fs::exists(root() / id)) << when;
        }
        EXPECT_EQ(whole, killAfter == 0) << when << ": the room was whole, or a part of it gone, after the rename";
        AppDataDirectoryAdapter directory;
        EXPECT_EQ(core::deleteRoomFolderWhole(directory, id), RoomDeletion::Deleted);
    }
    ASSERT_TRUE(stepsOfAWholeDelete.has_value()) << "the delete never ended by itself";
    // Every file and folder of the room went in a step of its own, and the kills fell between
    // them: most of them while the room's files were being removed under the hidden name.
    EXPECT_GT(*stepsOfAWholeDelete, kFiles);
    EXPECT_GE(killedMidDelete, kFiles);
}
