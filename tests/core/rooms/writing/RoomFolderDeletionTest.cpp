#include "core/rooms/RoomServicesFixture.h"

#include "core/rooms/loading/RoomCatalog.h"
#include "core/rooms/names/RoomFileName.h"
#include "core/rooms/names/RoomPathNames.h"
#include "core/rooms/writing/RoomFolderDeletion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Its own namespace keeps this file's helpers and fixtures apart from those of the other
// test files compiled in the same batch.
namespace room_folder_deletion_test
{

using namespace qv::orvela;
using core::RoomDeletion;

namespace
{

// What stops the program in the middle of a delete, as a kill would.
struct Killed
{
};

class RoomFolderDeletion : public ::testing::Test, protected test::RoomServicesFixture
{
protected:
    // A room with files in every one of its folders, as the program makes them.
    std::string storeFullRoom(const std::string& name)
    {
        const std::string id = core::makeUuid();
        storeRoom(id, roomText(name));
        folder.textFiles[{id, core::kRoomNameFileName}] = name;
        folder.samples[id] = {core::makeUuid() + ".wav"};
        folder.dry[id] = {"0123456789abcdef.wav"};
        folder.renders[id] = {"fedcba9876543210.wav"};
        return id;
    }

    // Everything kept for the folder, so a test can tell a whole room from a part of one.
    std::string contentsOf(const std::string& folderName)
    {
        std::string contents = folder.folders.count(folderName) != 0 ? "folder;" : "";
        for (const auto& [key, text] : folder.textFiles)
            if (key.first == folderName)
                contents += key.second + "=" + text + ";";
        for (const auto* files : {&folder.samples, &folder.dry, &folder.renders})
            if (const auto found = files->find(folderName); found != files->end())
                for (const std::string& file : found->second)
                    contents += file + ";";
        return contents;
    }

    std::vector<std::string> listedIds()
    {
        std::vector<std::string> ids;
        for (const auto& entry :
             core::RoomCatalog(directory(), std::make_unique<test::CoreJsonSerializer>()).listRooms())
            ids.push_back(entry.roomId);
        return ids;
    }

    RoomDeletion deleteWhole(const std::string& id) { return core::deleteRoomFolderWhole(*directory(), id); }
};

} // namespace

// The room leaves the list in one step, before any of its files goes: a rename to a hidden name
// that no listing takes for a room, then the delete under that name.
TEST_F(RoomFolderDeletion, RenamesTheRoomOutOfTheListBeforeItDeletesAnything)
{
    const std::string doomed = storeFullRoom("Doomed");
    const std::string kept = storeFullRoom("Kept");
    const std::string keptBefore = contentsOf(kept);
    const std::string aside = core::makeDeletingFolderName(doomed);

    EXPECT_EQ(deleteWhole(doomed), RoomDeletion::Deleted);

    EXPECT_EQ(folder.folderOperations, (std::vector<std::string>{"rename " + doomed + " " + aside, "delete " + aside}));
    EXPECT_EQ(contentsOf(doomed), "");
    EXPECT_EQ(contentsOf(aside), "");
    EXPECT_EQ(contentsOf(kept), keptBefore);
    EXPECT_EQ(listedIds(), std::vector<std::string>{kept});
}

// A room whose files can't all be removed, or whose folder the rooms folder won't let go, is left
// exactly as it was, and the outcome says which.
TEST_F(RoomFolderDeletion, LeavesARoomItCannotDeleteWholeAsItWas)
{
    struct Case
    {
        const char* what;
        bool filesLocked;
        bool renamesFail;
        RoomDeletion outcome;
    };
    for (const Case& c : {Case{"a folder of the room is read-only", true, false, RoomDeletion::FilesLocked},
                          Case{"the rooms folder is read-only", false, true, RoomDeletion::FolderLocked}})
    {
        folder = {};
        const std::string id = storeFullRoom("Stuck");
        const std::string before = contentsOf(id);
        if (c.filesLocked)
            folder.lockedFolders.insert(id);
        folder.failRenames = c.renamesFail;

        EXPECT_EQ(deleteWhole(id), c.outcome) << c.what;

        EXPECT_EQ(contentsOf(id), before) << c.what;
        for (const std::string& operation : folder.folderOperations)
            EXPECT_EQ(operation.rfind("delete ", 0), std::string::npos) << c.what << ": " << operation;
        EXPECT_EQ(listedIds(), std::vector<std::string>{id}) << c.what;
    }
}

TEST_F(RoomFolderDeletion, ARoomWhoseFolderIsAlreadyGoneIsDeleted)
{
    EXPECT_EQ(deleteWhole(core::makeUuid()), RoomDeletion::Deleted);
    EXPECT_TRUE(folder.folders.empty());
}

// Killed after any number of its steps (each folder operation, and each file the delete removes),
// a delete leaves either the whole room, listed, or a room that no longer lists; the next listing
// (a later start) then finishes the delete, and the other rooms never change.
TEST_F(RoomFolderDeletion, AKillAtAnyPointLeavesTheWholeRoomOrNoneThatLists)
{
    std::size_t steps = 0;
    {
        const std::string id = storeFullRoom("Counted");
        const auto count = [&steps](const std::string&) { ++steps; };
        folder.beforeFolderOperation = count;
        folder.beforeFileRemoval = count;
        deleteWhole(id);
    }
    // At least one for each of the room's five files.
    ASSERT_GE(steps, 5u);
    for (std::size_t killAt = 0; killAt <= steps; ++killAt)
    {
        folder = {};
        const std::string doomed = storeFullRoom("Doomed");
        const std::string kept = storeFullRoom("Kept");
        const std::string doomedBefore = contentsOf(doomed);
        const std::string keptBefore = contentsOf(kept);
        std::size_t done = 0;
        const auto step = [&done, killAt](const std::string&)
        {
            if (done++ == killAt)
                throw Killed{};
        };
        folder.beforeFolderOperation = step;
        folder.beforeFileRemoval = step;
        try
        {
            deleteWhole(doomed);
        }
        catch (const Killed&)
        {
        }
        folder.beforeFolderOperation = nullptr;
        folder.beforeFileRemoval = nullptr;

        const auto listed = listedIds();
        const bool whole = contentsOf(doomed) == doomedBefore;
        const bool listedNow = std::find(listed.begin(), listed.end(), doomed) != listed.end();
        EXPECT_EQ(listedNow, whole) << "killed after " << killAt << " steps: a part of a room is listed";
        if (!whole)
        {
            EXPECT_EQ(contentsOf(doomed), "") << "killed after " << killAt;
            EXPECT_EQ(contentsOf(core::makeDeletingFolderName(doomed)), "")
                << "killed after " << killAt << ": the listing did not finish the delete";
        }
        EXPECT_EQ(contentsOf(kept), keptBefore) << "killed after " << killAt;
        EXPECT_EQ(whole, killAt == 0) << "killed after " << killAt;
    }
}

// What the user kept in a room's folder besides the room's own files is never deleted: once the
// room's own files are gone, the folder comes back under the room's identifier holding only those,
// which makes no room. While any file of the room's own is left, it stays aside.
TEST_F(RoomFolderDeletion, FinishingADeleteGivesBackWhatIsNotTheRooms)
{
    const std::string id = storeFullRoom("Notes");
    folder.foldersWithUserFiles.insert(id);
    const std::string aside = core::makeDeletingFolderName(id);
    ASSERT_TRUE(directory()->renameRoomFolder(id, aside));
    folder.lockedFolders.insert(aside);

    core::finishRoomFolderDeletion(*directory(), aside);
    EXPECT_EQ(folder.folders.count(id), 0u) << "a folder with something of the room's own left came back";
    EXPECT_TRUE(listedIds().empty()) << "a listing lists no part of the room";

    folder.lockedFolders.clear();
    EXPECT_TRUE(listedIds().empty());
    EXPECT_EQ(folder.folderOperations.back(), "rename " + aside + " " + id);
    EXPECT_EQ(contentsOf(id), "folder;") << "nothing of the room's own came back";
    EXPECT_TRUE(listedIds().empty());

    const auto operations = folder.folderOperations.size();
    core::finishRoomFolderDeletion(*directory(), id);
    core::finishRoomFolderDeletion(*directory(), ".deleting-notes");
    EXPECT_EQ(folder.folderOperations.size(), operations) << "only deleting names are finished";
}

} // namespace room_folder_deletion_test
