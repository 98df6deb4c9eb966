#pragma once

#include "core/ports/IAppDataDirectory.h"
#include "core/rooms/names/RoomPathNames.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** The files of the rooms folder in memory, kept by the test while presenters own the
    InMemoryAppDataDirectory adapters that work on it. Every file is known by its path
    "/rooms/<id>/<folder>/<name>" (folder "samples", "dry" or "binauralized"), room.json by
    "/rooms/<id>/room.json"; contents are plain text so a copy can be told from its source.
    The journal lists every change in order, so tests can check what happened before what. */
struct InMemoryRoomFiles
{
    /** Path to content of every file that exists. */
    std::map<std::string, std::string> files;
    /** "write <path>", "copy <from> -> <to>", "delete <path>", in the order they happened
        (failed operations are not journalled). */
    std::vector<std::string> journal;
    /** The files as each entry of the journal left them, one state per entry: what a restart
        would find after a kill right after that entry. */
    std::vector<std::map<std::string, std::string>> statesAfter;
    /** Makes importDry fail without copying. */
    bool failDryCopies = false;
    /** Makes writeTextFile fail, leaving the previous file. */
    bool failTextWrites = false;
    /** Folders, in every room, that canWriteFolder calls read-only (nothing else fails by it). */
    std::set<core::RoomTreeFolder> unwritableFolders;
    /** Folders of one room that canWriteFolder calls read-only, by room. */
    std::map<std::string, std::set<core::RoomTreeFolder>> unwritableFoldersOf;

    static std::string roomPath(const std::string& roomId) { return "/rooms/" + roomId; }
    static std::string samplePath(const std::string& roomId, const std::string& name)
    {
        return roomPath(roomId) + "/samples/" + name;
    }
    static std::string dryPath(const std::string& roomId, const std::string& name)
    {
        return roomPath(roomId) + "/dry/" + name;
    }
    static std::string renderPath(const std::string& roomId, const std::string& name)
    {
        return roomPath(roomId) + "/binauralized/" + name;
    }
    static std::string roomFilePath(const std::string& roomId) { return roomPath(roomId) + "/room.json"; }

    bool has(const std::string& path) const { return files.count(path) != 0; }

    /** Journals a change that has just been made. */
    void record(const std::string& entry)
    {
        journal.push_back(entry);
        statesAfter.push_back(files);
    }

    /** The room's room.json text; empty when there is none. */
    std::string roomFile(const std::string& roomId) const
    {
        const auto found = files.find(roomFilePath(roomId));
        return found == files.end() ? std::string() : found->second;
    }
};

/** IAppDataDirectory over InMemoryRoomFiles. Like the real adapter it refuses identifiers that
    are not canonical UUIDs and names that are not plain file names, never overwrites a sample
    on import, keeps an existing dry file or render on importDry and importRender, and reports
    deleting a missing file as success. */
class InMemoryAppDataDirectory : public core::IAppDataDirectory
{
public:
    explicit InMemoryAppDataDirectory(InMemoryRoomFiles& contents) : disk(contents) {}

    bool exists() override { return true; }
    bool canWriteFolder(const std::string& roomId, core::RoomTreeFolder folder) override
    {
        const auto ofRoom = disk.unwritableFoldersOf.find(roomId);
        return disk.unwritableFolders.count(folder) == 0 &&
               (ofRoom == disk.unwritableFoldersOf.end() || ofRoom->second.count(folder) == 0);
    }
    bool beginFirstStart() override { return true; }
    bool recordFirstRoom(const std::string&) override { return true; }
    core::FirstStartRecord readFirstStart() override { return {}; }
    bool finishFirstStart() override { return true; }
    bool createRoomFolder(const std::string& roomId) override { return core::isValidRoomId(roomId); }
    bool deleteRoomFolder(const std::string&) override { return false; }
    bool canDeleteRoomFolder(const std::string&) override { return false; }
    bool renameRoomFolder(const std::string&, const std::string&) override { return false; }
    std::vector<std::string> listRoomFolders() override { return {}; }
    bool isLinkedRoomFolder(const std::string&) override { return false; }
    bool isSpecialFile(const std::string&, const std::string&) override { return false; }
    /** A path in the rooms folder reads when its file is there; any other path always does. */
    bool canReadFile(const std::string& path) override
    {
        return path.rfind(InMemoryRoomFiles::roomPath(""), 0) != 0 || disk.has(path);
    }

    bool writeTextFile(const std::string& roomId, const std::string& fileName, const std::string& text) override
    {
        if (!isPlain(roomId, fileName) || disk.failTextWrites)
            return false;
        const std::string path = InMemoryRoomFiles::roomPath(roomId) + "/" + fileName;
        disk.files[path] = text;
        disk.record("write " + path);
        return true;
    }

    std::optional<std::string> readTextFile(const std::string& roomId, const std::string& fileName) override
    {
        const auto found = disk.files.find(InMemoryRoomFiles::roomPath(roomId) + "/" + fileName);
        if (!isPlain(roomId, fileName) || found == disk.files.end())
            return std::nullopt;
        return found->second;
    }

    bool importSample(const std::string& roomId, const std::string& sourcePath, const std::string& name,
                      const core::ICancellation&) override
    {
        const std::string target = InMemoryRoomFiles::samplePath(roomId, name);
        return isPlain(roomId, name) && !disk.has(target) && copy(sourcePath, target);
    }

    bool deleteSample(const std::string& roomId, const std::string& name) override
    {
        return isPlain(roomId, name) && erase(InMemoryRoomFiles::samplePath(roomId, name));
    }

    bool hasReadableSample(const std::string& roomId, const std::string& name) override
    {
        return isPlain(roomId, name) && disk.has(InMemoryRoomFiles::samplePath(roomId, name));
    }

    std::string getSamplePath(const std::string& roomId, const std::string& name) override
    {
        return isPlain(roomId, name) ? InMemoryRoomFiles::samplePath(roomId, name) : std::string();
    }

    std::string getDryPath(const std::string& roomId, const std::string& name) override
    {
        return isPlain(roomId, name) ? InMemoryRoomFiles::dryPath(roomId, name) : std::string();
    }

    bool importDry(const std::string& roomId, const std::string& sourcePath, const std::string& name) override
    {
        const std::string target = InMemoryRoomFiles::dryPath(roomId, name);
        if (!isPlain(roomId, name) || disk.failDryCopies)
            return false;
        return disk.has(target) || copy(sourcePath, target);
    }

    bool deleteDry(const std::string& roomId, const std::string& name) override
    {
        return isPlain(roomId, name) && erase(InMemoryRoomFiles::dryPath(roomId, name));
    }

    std::string getRenderPath(const std::string& roomId, const std::string& name) override
    {
        return isPlain(roomId, name) ? InMemoryRoomFiles::renderPath(roomId, name) : std::string();
    }

    bool importRender(const std::string& roomId, const std::string& sourcePath, const std::string& name) override
    {
        const std::string target = InMemoryRoomFiles::renderPath(roomId, name);
        return isPlain(roomId, name) && (disk.has(target) || copy(sourcePath, target));
    }

    bool deleteRender(const std::string& roomId, const std::string& name) override
    {
        return isPlain(roomId, name) && erase(InMemoryRoomFiles::renderPath(roomId, name));
    }

    std::vector<std::string> listRenders(const std::string&) override { return {}; }
    std::vector<std::string> listSamples(const std::string& roomId) override
    {
        return namesIn(InMemoryRoomFiles::roomPath(roomId) + "/samples/");
    }
    std::vector<std::string> listDry(const std::string& roomId) override
    {
        return namesIn(InMemoryRoomFiles::roomPath(roomId) + "/dry/");
    }
    // Writes here are whole at once: no temporary file is ever left.
    bool removeTemporaryFiles(const std::string&, const std::set<std::string>&) override { return true; }

private:
    static bool isPlain(const std::string& roomId, const std::string& name)
    {
        return core::isValidRoomId(roomId) && core::isPlainFileName(name);
    }

    std::vector<std::string> namesIn(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const auto& [path, content] : disk.files)
            if (path.rfind(folder, 0) == 0 && path.find('/', folder.size()) == std::string::npos)
                names.push_back(path.substr(folder.size()));
        return names;
    }

    bool copy(const std::string& from, const std::string& to)
    {
        const auto found = disk.files.find(from);
        if (found == disk.files.end())
            return false;
        disk.files[to] = found->second;
        disk.record("copy " + from + " -> " + to);
        return true;
    }

    bool erase(const std::string& path)
    {
        if (disk.files.erase(path) != 0)
            disk.record("delete " + path);
        return true;
    }

    InMemoryRoomFiles& disk;
};

} // namespace qv::orvela::testing
