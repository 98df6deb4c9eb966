#pragma once

#include "tests/fakes/FakeAppDataDirectory.h"

#include <optional>
#include <set>
#include <string>

namespace qv::orvela::testing
{

/** Failures of the rooms folder that FakeRoomsFolder cannot script on its own, kept by the test
    next to the folder. */
struct RoomsFolderFaults
{
    /** What exists() answers; by default the root exists once it holds a room folder, as the
        real root is made together with the first room. */
    std::optional<bool> rootExists;
    /** Makes every deleteRoomFolder fail, leaving the folder, and canDeleteRoomFolder say so. */
    bool failDeletes = false;
    /** Rooms whose files cannot be written, leaving the previous file. */
    std::set<std::string> unwritableRooms;
    /** Makes writes fail into every folder created through a FaultyAppDataDirectory, so the
        test need not know a new room's identifier in advance. */
    bool failWritesToNewFolders = false;
    /** Every folder created through a FaultyAppDataDirectory, in no particular order. */
    std::set<std::string> createdFolders;
};

/** FakeAppDataDirectory with the failures of a RoomsFolderFaults. */
class FaultyAppDataDirectory : public test::FakeAppDataDirectory
{
public:
    FaultyAppDataDirectory(test::FakeRoomsFolder& contents, RoomsFolderFaults& scriptedFaults)
        : FakeAppDataDirectory(contents),
          rooms(contents),
          faults(scriptedFaults)
    {
    }

    bool exists() override { return faults.rootExists.value_or(!rooms.folders.empty()); }

    bool createRoomFolder(const std::string& roomId) override
    {
        if (!FakeAppDataDirectory::createRoomFolder(roomId))
            return false;
        faults.createdFolders.insert(roomId);
        return true;
    }

    bool deleteRoomFolder(const std::string& roomId) override
    {
        if (faults.failDeletes)
            return false;
        return FakeAppDataDirectory::deleteRoomFolder(roomId);
    }

    bool canDeleteRoomFolder(const std::string& roomId) override
    {
        return !faults.failDeletes && FakeAppDataDirectory::canDeleteRoomFolder(roomId);
    }

    bool writeTextFile(const std::string& roomId, const std::string& fileName, const std::string& text) override
    {
        const bool refused = faults.unwritableRooms.count(roomId) != 0 ||
                             (faults.failWritesToNewFolders && faults.createdFolders.count(roomId) != 0);
        if (refused)
        {
            ++rooms.writeCount;
            return false;
        }
        return FakeAppDataDirectory::writeTextFile(roomId, fileName, text);
    }

private:
    test::FakeRoomsFolder& rooms;
    RoomsFolderFaults& faults;
};

} // namespace qv::orvela::testing
