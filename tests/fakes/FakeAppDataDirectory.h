#pragma once

#include "core/ports/IAppDataDirectory.h"
#include "core/rooms/names/RoomPathNames.h"

#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qv::orvela::test
{

/** The contents of an in-memory rooms folder, kept by the test while a service owns the
    FakeAppDataDirectory that works on it. Paths are "/rooms/<id>/<folder>/<name>". */
struct FakeRoomsFolder
{
    /** Room folders that exist. */
    std::set<std::string> folders;
    /** Text files by (room, file name). */
    std::map<std::pair<std::string, std::string>, std::string> textFiles;
    /** Files in "binauralized" by room. */
    std::map<std::string, std::set<std::string>> renders;
    /** Files in "samples" by room. */
    std::map<std::string, std::set<std::string>> samples;
    /** Files in "dry" by room. */
    std::map<std::string, std::set<std::string>> dry;
    /** Rooms whose "dry" folder exists. */
    std::set<std::string> dryFolders;
    /** Rooms whose temporary files were removed, in order. */
    std::vector<std::string> temporariesRemoved;
    /** The names whose temporaries each of those removals was to keep, in the same order. */
    std::vector<std::set<std::string>> temporariesKept;
    /** Every (room, render) deleted, in order. */
    std::vector<std::pair<std::string, std::string>> deletedRenders;
    /** Number of writeTextFile calls, failed ones included. */
    int writeCount = 0;
    /** Number of hasReadableSample calls. */
    int sampleChecks = 0;
    /** Makes every createRoomFolder fail. */
    bool failCreateFolder = false;
    /** Makes every writeTextFile fail, leaving the previous file. */
    bool failWrites = false;
    /** The record a first start keeps beside the rooms folder until its first room is written. */
    core::FirstStartRecord firstStart;
    /** Folders whose files can't be removed (canDeleteRoomFolder says so; deleteRoomFolder keeps
        them, as a folder that can't be written to would). */
    std::set<std::string> lockedFolders;
    /** Folders that also hold files of the user's: deleteRoomFolder leaves the folder with
        those. */
    std::set<std::string> foldersWithUserFiles;
    /** Makes every renameRoomFolder fail, as a rooms folder that can't be written to does. */
    bool failRenames = false;
    /** Folders, in every room, that canWriteFolder calls read-only (nothing else fails by it). */
    std::set<core::RoomTreeFolder> unwritableFolders;
    /** Every createRoomFolder, deleteRoomFolder and renameRoomFolder, in order, as "create <id>",
        "delete <folder>" and "rename <from> <to>". */
    std::vector<std::string> folderOperations;
    /** Called before each of those operations, with its entry; a test may throw from it to stop
        the program there, as a kill would. */
    std::function<void(const std::string&)> beforeFolderOperation;
    /** Called before deleteRoomFolder removes each file, with "<folder>/<name>" (and the folder
        "samples", "dry" or "binauralized" between them for those): the files go one by one, as on
        a disk, so a test that throws from it stops the delete with a part of the folder gone. */
    std::function<void(const std::string&)> beforeFileRemoval;

    /** Moves everything kept for folder from to folder to. */
    void moveFolder(const std::string& from, const std::string& to)
    {
        folders.erase(from);
        folders.insert(to);
        for (auto it = textFiles.begin(); it != textFiles.end();)
        {
            if (it->first.first != from)
            {
                ++it;
                continue;
            }
            textFiles[{to, it->first.second}] = it->second;
            it = textFiles.erase(it);
        }
        for (auto* files : {&renders, &samples, &dry})
            if (auto found = files->find(from); found != files->end())
            {
                (*files)[to] = found->second;
                files->erase(from);
            }
    }

    /** Removes everything kept for folder, one file at a time, as a disk would: the files of
        "samples", "dry" and "binauralized" first, then those beside them with room.json last (the
        order that leaves a room that still lists for longest), then the folder. Each removal is
        announced to beforeFileRemoval first. */
    void removeFolder(const std::string& folder)
    {
        const auto announceRemoval = [this](const std::string& file)
        {
            if (beforeFileRemoval)
                beforeFileRemoval(file);
        };
        for (const auto& [files, name] :
             {std::pair{&samples, "samples"}, std::pair{&dry, "dry"}, std::pair{&renders, "binauralized"}})
            if (const auto found = files->find(folder); found != files->end())
            {
                while (!found->second.empty())
                {
                    const std::string file = *found->second.begin();
                    announceRemoval(folder + "/" + name + "/" + file);
                    found->second.erase(file);
                }
                files->erase(found);
            }
        std::vector<std::string> texts;
        for (const auto& entry : textFiles)
            if (entry.first.first == folder && entry.first.second != "room.json")
                texts.push_back(entry.first.second);
        if (textFiles.count({folder, "room.json"}) != 0)
            texts.push_back("room.json");
        for (const std::string& text : texts)
        {
            announceRemoval(folder + "/" + text);
            textFiles.erase({folder, text});
        }
        folders.erase(folder);
    }
};

/** IAppDataDirectory over a FakeRoomsFolder. Like the real adapter it refuses identifiers that
    are not canonical UUIDs and names that are not plain file names. */
class FakeAppDataDirectory : public core::IAppDataDirectory
{
public:
    explicit FakeAppDataDirectory(FakeRoomsFolder& contents) : rooms(contents) {}

    bool exists() override { return true; }
    bool beginFirstStart() override
    {
        rooms.firstStart = {core::FirstStartRecord::Stage::Begun, {}};
        return true;
    }
    bool recordFirstRoom(const std::string& roomId) override
    {
        if (!core::isValidRoomId(roomId))
            return false;
        rooms.firstStart = {core::FirstStartRecord::Stage::RoomSetUp, roomId};
        return true;
    }
    core::FirstStartRecord readFirstStart() override { return rooms.firstStart; }
    bool finishFirstStart() override
    {
        rooms.firstStart = {};
        return true;
    }

    bool createRoomFolder(const std::string& roomId) override
    {
        if (!core::isValidRoomId(roomId) || rooms.failCreateFolder)
            return false;
        folderOperation("create " + roomId);
        rooms.folders.insert(roomId);
        return true;
    }

    bool deleteRoomFolder(const std::string& roomId) override
    {
        if (!isFolderName(roomId))
            return false;
        folderOperation("delete " + roomId);
        if (rooms.lockedFolders.count(roomId) != 0)
            return false;
        const bool userFilesStay = rooms.foldersWithUserFiles.count(roomId) != 0;
        rooms.removeFolder(roomId);
        if (userFilesStay)
            rooms.folders.insert(roomId);
        return true;
    }

    bool canWriteFolder(const std::string&, core::RoomTreeFolder folder) override
    {
        return rooms.unwritableFolders.count(folder) == 0;
    }

    bool canDeleteRoomFolder(const std::string& roomId) override
    {
        return core::isValidRoomId(roomId) && rooms.lockedFolders.count(roomId) == 0;
    }

    bool renameRoomFolder(const std::string& fromId, const std::string& toId) override
    {
        if (!isFolderName(fromId) || !isFolderName(toId) || rooms.folders.count(fromId) == 0 ||
            rooms.folders.count(toId) != 0 || rooms.failRenames)
            return false;
        folderOperation("rename " + fromId + " " + toId);
        rooms.moveFolder(fromId, toId);
        for (auto* marked : {&rooms.lockedFolders, &rooms.foldersWithUserFiles})
            if (marked->erase(fromId) != 0)
                marked->insert(toId);
        return true;
    }

    std::vector<std::string> listRoomFolders() override { return {rooms.folders.begin(), rooms.folders.end()}; }
    bool isLinkedRoomFolder(const std::string&) override { return false; }
    bool isSpecialFile(const std::string&, const std::string&) override { return false; }

    bool writeTextFile(const std::string& roomId, const std::string& fileName, const std::string& text) override
    {
        ++rooms.writeCount;
        if (!isRoomFile(roomId, fileName) || rooms.failWrites)
            return false;
        rooms.textFiles[{roomId, fileName}] = text;
        return true;
    }

    std::optional<std::string> readTextFile(const std::string& roomId, const std::string& fileName) override
    {
        if (!isRoomFile(roomId, fileName))
            return std::nullopt;
        const auto found = rooms.textFiles.find({roomId, fileName});
        if (found == rooms.textFiles.end())
            return std::nullopt;
        return found->second;
    }

    bool importSample(const std::string&, const std::string&, const std::string&, const core::ICancellation&) override
    {
        return false;
    }
    bool deleteSample(const std::string& roomId, const std::string& name) override
    {
        if (!isRoomFile(roomId, name))
            return false;
        rooms.samples[roomId].erase(name);
        return true;
    }
    bool hasReadableSample(const std::string& roomId, const std::string& name) override
    {
        ++rooms.sampleChecks;
        const auto found = rooms.samples.find(roomId);
        return isRoomFile(roomId, name) && found != rooms.samples.end() && found->second.count(name) != 0;
    }
    std::string getSamplePath(const std::string& roomId, const std::string& name) override
    {
        return isRoomFile(roomId, name) ? "/rooms/" + roomId + "/samples/" + name : std::string();
    }

    std::string getDryPath(const std::string& roomId, const std::string& name) override
    {
        if (!isRoomFile(roomId, name))
            return {};
        rooms.dryFolders.insert(roomId);
        return "/rooms/" + roomId + "/dry/" + name;
    }

    bool importDry(const std::string&, const std::string&, const std::string&) override { return false; }
    bool deleteDry(const std::string& roomId, const std::string& name) override
    {
        if (!isRoomFile(roomId, name) || !core::isCacheFileName(name))
            return false;
        rooms.dry[roomId].erase(name);
        return true;
    }

    std::string getRenderPath(const std::string& roomId, const std::string& name) override
    {
        return isRoomFile(roomId, name) ? "/rooms/" + roomId + "/binauralized/" + name : std::string();
    }

    bool importRender(const std::string&, const std::string&, const std::string&) override { return false; }
    bool deleteRender(const std::string& roomId, const std::string& name) override
    {
        if (!isRoomFile(roomId, name))
            return false;
        rooms.deletedRenders.emplace_back(roomId, name);
        rooms.renders[roomId].erase(name);
        return true;
    }

    std::vector<std::string> listRenders(const std::string& roomId) override
    {
        const auto found = rooms.renders.find(roomId);
        if (!core::isValidRoomId(roomId) || found == rooms.renders.end())
            return {};
        return {found->second.begin(), found->second.end()};
    }

    std::vector<std::string> listSamples(const std::string& roomId) override { return namesIn(rooms.samples, roomId); }
    std::vector<std::string> listDry(const std::string& roomId) override { return namesIn(rooms.dry, roomId); }
    bool removeTemporaryFiles(const std::string& roomId, const std::set<std::string>& beingWritten) override
    {
        rooms.temporariesRemoved.push_back(roomId);
        rooms.temporariesKept.push_back(beingWritten);
        return true;
    }

private:
    static bool isFolderName(const std::string& name)
    {
        return core::isValidRoomId(name) || core::roomIdOfDeletingFolder(name).has_value();
    }

    void folderOperation(const std::string& entry)
    {
        if (rooms.beforeFolderOperation)
            rooms.beforeFolderOperation(entry);
        rooms.folderOperations.push_back(entry);
    }

    static std::vector<std::string> namesIn(const std::map<std::string, std::set<std::string>>& files,
                                            const std::string& roomId)
    {
        const auto found = files.find(roomId);
        if (!core::isValidRoomId(roomId) || found == files.end())
            return {};
        return {found->second.begin(), found->second.end()};
    }

    bool isRoomFile(const std::string& roomId, const std::string& name) const
    {
        return core::isValidRoomId(roomId) && core::isPlainFileName(name) && rooms.folders.count(roomId) != 0;
    }

    FakeRoomsFolder& rooms;
};

} // namespace qv::orvela::test
