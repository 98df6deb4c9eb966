#include "platform/AppDataDirectoryAdapter.h"

#include "core/rooms/first_start/FirstStartRecordText.h"
#include "core/rooms/names/RoomFileName.h"
#include "core/rooms/names/RoomPathNames.h"
#include "core/units/ValueLimits.h"
#include "platform/DurableFileSteps.h"
#include "platform/RegularFileInput.h"
#include "platform/RoomFileWriteOrder.h"
#include "platform/RoomFolderBounds.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace qv::orvela
{

namespace
{

const char* const kSamplesFolder = RoomFolderBounds::kSamplesFolder;
const char* const kDryFolder = RoomFolderBounds::kDryFolder;
const char* const kRendersFolder = RoomFolderBounds::kRendersFolder;

juce::File childOf(const juce::File& folder, const std::string& name)
{
    return folder.getChildFile(juce::String::fromUTF8(name.c_str(), static_cast<int>(name.size())));
}

// The text with every line feed not preceded by a carriage return made CR LF (CR LF pairs and
// lone carriage returns stay as they are): text itself when it has none, as the room files the
// program writes, else a copy made in scratch. A room file is megabytes long.
const std::string& withWindowsLineEnds(const std::string& text, std::string& scratch)
{
    bool converted = false;
    std::size_t copied = 0;
    for (auto lineFeed = text.find('\n'); lineFeed != std::string::npos; lineFeed = text.find('\n', lineFeed + 1))
    {
        if (lineFeed > 0 && text[lineFeed - 1] == '\r')
            continue;
        if (!converted)
            scratch.reserve(text.size() + text.size() / 16);
        converted = true;
        scratch.append(text, copied, lineFeed - copied);
        scratch += '\r';
        copied = lineFeed;
    }
    if (!converted)
        return text;
    scratch.append(text, copied, std::string::npos);
    return scratch;
}

std::vector<std::string> childNames(const juce::File& folder, int whatToFind)
{
    std::vector<std::string> names;
    if (!folder.isDirectory())
        return names;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, "*", whatToFind))
        names.push_back(entry.getFile().getFileName().toStdString());
    return names;
}

namespace fs = std::filesystem;

using NameForm = bool (*)(const std::string&);

constexpr auto toPath = &RoomFolderBounds::toPath;
constexpr auto entryType = &RoomFolderBounds::entryType;

// Whether this process may make files in the folder, by the rights its writes are made with: the
// file system's own answer, which also refuses on a disk mounted read-only.
bool mayCreateFilesIn(const juce::File& folder)
{
    return ::faccessat(AT_FDCWD, folder.getFullPathName().toRawUTF8(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Removes the entry itself (for a link: the link, never its target); true when it is gone.
bool removeEntry(const fs::path& path)
{
    std::error_code error;
    fs::remove(path, error);
    return !error;
}

// Removes path only when it is a regular file; true when nothing is there afterwards. Between the
// check and the removal the file could become a link, but removing never follows a link.
bool removeRegularFile(const fs::path& path)
{
    switch (entryType(path))
    {
    case fs::file_type::not_found:
        return true;
    case fs::file_type::regular:
        return removeEntry(path);
    default:
        return false;
    }
}

bool isRoomFileName(const std::string& name)
{
    return name == core::kRoomFileName;
}

// What a room keeps beside its folders: room.json, the copy of its name, and the copies of it kept
// when it held entries that could not be read.
bool isRoomOwnFileName(const std::string& name)
{
    return isRoomFileName(name) || name == core::kRoomNameFileName || core::isRoomBackupName(name);
}

// A temporary file the atomic writer leaves beside its target when the program dies mid-write:
// a dot, the target's name without extension, "_temp", hexadecimal digits, the extension.
// The target's name for a name of that form; nothing for any other name.
std::optional<std::string> temporaryTargetOf(const std::string& name)
{
    const auto temp = name.rfind("_temp");
    if (name.size() < 2 || name[0] != '.' || temp == std::string::npos)
        return std::nullopt;
    const auto dot = name.find('.', temp);
    const auto digitsEnd = dot == std::string::npos ? name.size() : dot;
    const std::string digits = name.substr(temp + 5, digitsEnd - temp - 5);
    if (digits.empty() || digits.find_first_not_of("0123456789abcdef") != std::string::npos)
        return std::nullopt;
    return name.substr(1, temp - 1) + name.substr(digitsEnd);
}

bool isTemporaryFormOf(const std::string& name, NameForm form)
{
    const auto target = temporaryTargetOf(name);
    return target && form(*target);
}

// The regular files of the folder whose names pass the test; an error while listing is reported
// through listed.
std::vector<fs::path> regularFilesNamed(const fs::path& folder, const std::function<bool(const std::string&)>& test,
                                        bool& listed)
{
    std::error_code error;
    std::vector<fs::path> found;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (test(it->path().filename().string()) && entryType(it->path()) == fs::file_type::regular)
            found.push_back(it->path());
    listed = !error;
    return found;
}

// Removes the temporaries of the form's names from the room's folder (folder null) or one of its
// folders, but for those of the names kept; true when none of the others is left. A folder that is
// not there has none; one behind a link is not the room's, and whatever lies in it is left alone.
bool removeTemporariesOf(const juce::File& room, const char* folder, NameForm form,
                         const std::set<std::string>& kept = {})
{
    if (!RoomFolderBounds::isOwnFolder(room, folder))
        return true;
    bool allGone = true;
    const auto temporaries = regularFilesNamed(
        toPath(folder != nullptr ? room.getChildFile(folder) : room),
        [form, &kept](const std::string& name)
        {
            const auto target = temporaryTargetOf(name);
            return target && form(*target) && kept.count(*target) == 0;
        },
        allGone);
    for (const fs::path& file : temporaries)
        allGone = removeRegularFile(file) && allGone;
    return allGone;
}

// Removes the regular files of the folder whose names have the form (or are its temporaries);
// true when none of those is left. The program never makes links or folders under those names,
// so such an entry is the user's and stays.
bool removeOwnFiles(const fs::path& folder, NameForm form)
{
    bool allGone = true;
    const auto own = regularFilesNamed(
        folder, [form](const std::string& name) { return form(name) || isTemporaryFormOf(name, form); }, allGone);
    for (const fs::path& file : own)
        allGone = removeRegularFile(file) && allGone;
    return allGone;
}

// A room's own folder: a link in its place goes as a link; a real folder loses its own files
// and goes when nothing else is left in it. True when nothing of the room's own is left.
bool removeOwnFolder(const fs::path& folder, NameForm form)
{
    switch (entryType(folder))
    {
    case fs::file_type::not_found:
        return true;
    case fs::file_type::symlink:
        return removeEntry(folder);
    case fs::file_type::directory:
    {
        const bool allGone = removeOwnFiles(folder, form);
        std::error_code notEmpty;
        fs::remove(folder, notEmpty);
        return allGone;
    }
    default:
        return false;
    }
}

// True when entries in the folder may be created and removed, as the effective user: it can be
// written to and searched. A read-only file system says no, whoever asks.
bool mayRemoveEntriesIn(const fs::path& folder)
{
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Moves a folder in one step where nothing is at the target; where the file system can't refuse a
// replacement in one step (a hard link can't stand for a folder), the caller has just seen the
// target missing, and a plain rename replaces at most an empty folder made since.
bool moveWithoutReplacing(const juce::File& from, const juce::File& to)
{
    switch (renameWithoutReplacing(from, to))
    {
    case MoveOutcome::Moved:
        return true;
    case MoveOutcome::TargetExists:
        return false;
    case MoveOutcome::Failed:
        break;
    }
    std::error_code error;
    fs::rename(toPath(from), toPath(to), error);
    return !error;
}

// Makes the room's folder and its named folder where they are missing; true when the named folder
// is one of the room's own afterwards. Nothing is made behind a link: the program's files stay in
// folders of its own.
bool ensureOwnFolder(const juce::File& room, const char* folder)
{
    if (RoomFolderBounds::isMissing(room) && !createFolderDurably(room))
        return false;
    if (!RoomFolderBounds::isOwnFolder(room, nullptr))
        return false;
    const juce::File sub = room.getChildFile(folder);
    if (RoomFolderBounds::isMissing(sub) && !createFolderDurably(sub))
        return false;
    return RoomFolderBounds::isOwnFolder(room, folder);
}

} // namespace

AppDataDirectoryAdapter::AppDataDirectoryAdapter(AtomicFileWriter::FaultHook faults) : writer(std::move(faults)) {}

juce::File AppDataDirectoryAdapter::getAppDataRoot()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("Kestrune")
        .getChildFile("Orvela");
}

std::optional<juce::File> AppDataDirectoryAdapter::roomFolder(const std::string& roomId) const
{
    if (!core::isValidRoomId(roomId))
        return std::nullopt;
    return childOf(getAppDataRoot(), roomId);
}

std::optional<juce::File> AppDataDirectoryAdapter::fileIn(const std::string& roomId, const char* folder,
                                                          const std::string& name) const
{
    const auto room = roomFolder(roomId);
    if (!room || !core::isPlainFileName(name))
        return std::nullopt;
    return childOf(folder != nullptr ? room->getChildFile(folder) : *room, name);
}

bool AppDataDirectoryAdapter::exists()
{
    return getAppDataRoot().isDirectory();
}

juce::File AppDataDirectoryAdapter::getFirstStartRecord()
{
    return getAppDataRoot().getSiblingFile("Orvela-first-start");
}

// Beside the root, not in it: the root's existence is what tells an older install from a first
// start, and the record must be on the disk before the root is.
bool AppDataDirectoryAdapter::beginFirstStart()
{
    const juce::File record = getFirstStartRecord();
    return createFolderDurably(record.getParentDirectory()) &&
           writer.writeText(record, core::makeFirstStartRecordText({}));
}

bool AppDataDirectoryAdapter::recordFirstRoom(const std::string& roomId)
{
    if (!core::isValidRoomId(roomId))
        return false;
    const juce::File record = getFirstStartRecord();
    return createFolderDurably(record.getParentDirectory()) &&
           writer.writeText(record, core::makeFirstStartRecordText(roomId));
}

core::FirstStartRecord AppDataDirectoryAdapter::readFirstStart()
{
    const juce::File record = getFirstStartRecord();
    // Only a regular file is the program's record; anything else under the name is left unread.
    if (entryType(toPath(record)) != fs::file_type::regular)
        return {};
    const auto stream = RegularFileInput::open(record);
    if (stream == nullptr)
        return {core::FirstStartRecord::Stage::Unknown, {}};
    // A record is two short lines: a longer file is none of the program's records.
    constexpr int kMaxRecordBytes = 256;
    juce::MemoryOutputStream bytes;
    bytes.writeFromInputStream(*stream, kMaxRecordBytes + 1);
    if (bytes.getDataSize() > static_cast<std::size_t>(kMaxRecordBytes))
        return {core::FirstStartRecord::Stage::Unknown, {}};
    return core::readFirstStartRecordText(std::string(static_cast<const char*>(bytes.getData()), bytes.getDataSize()));
}

bool AppDataDirectoryAdapter::finishFirstStart()
{
    const juce::File record = getFirstStartRecord();
    // Anything but a regular file under the name is not the program's record: it is left alone.
    if (entryType(toPath(record)) != fs::file_type::regular)
        return true;
    return removeEntry(toPath(record)) && syncFolder(record.getParentDirectory());
}

bool AppDataDirectoryAdapter::createRoomFolder(const std::string& roomId)
{
    // A new room's folder is on the disk before room.json is written into it.
    const auto room = roomFolder(roomId);
    return room && createFolderDurably(*room) && room->isDirectory();
}

std::optional<juce::File> AppDataDirectoryAdapter::roomOrDeletingFolder(const std::string& name) const
{
    if (core::roomIdOfDeletingFolder(name))
        return childOf(getAppDataRoot(), name);
    return roomFolder(name);
}

bool AppDataDirectoryAdapter::deleteRoomFolder(const std::string& roomId)
{
    const auto room = roomOrDeletingFolder(roomId);
    if (!room)
        return false;
    const fs::path path = toPath(*room);
    // The room's own folders first, so that the room folder may be left empty and go too; a link
    // in place of the room folder is never entered.
    bool foldersGone = true;
    if (entryType(path) == fs::file_type::directory)
    {
        foldersGone = removeOwnFolder(path / kSamplesFolder, &core::isSampleFileName);
        foldersGone = removeOwnFolder(path / kDryFolder, &core::isCacheFileName) && foldersGone;
        foldersGone = removeOwnFolder(path / kRendersFolder, &core::isCacheFileName) && foldersGone;
    }
    return removeOwnFolder(path, &isRoomOwnFileName) && foldersGone;
}

bool AppDataDirectoryAdapter::canDeleteRoomFolder(const std::string& roomId)
{
    const auto room = roomFolder(roomId);
    if (!room)
        return false;
    const fs::path path = toPath(*room);
    switch (entryType(path))
    {
    case fs::file_type::not_found:
    case fs::file_type::symlink:
        return true;
    case fs::file_type::directory:
        break;
    default:
        return false;
    }
    if (!mayRemoveEntriesIn(path))
        return false;
    for (const char* folder : {kSamplesFolder, kDryFolder, kRendersFolder})
        if (entryType(path / folder) == fs::file_type::directory && !mayRemoveEntriesIn(path / folder))
            return false;
    return true;
}

bool AppDataDirectoryAdapter::renameRoomFolder(const std::string& fromId, const std::string& toId)
{
    const auto from = roomOrDeletingFolder(fromId);
    const auto to = roomOrDeletingFolder(toId);
    if (!from || !to || !from->isDirectory() || !RoomFolderBounds::isMissing(*to))
        return false;
    const auto move = [&from, &to] { return moveWithoutReplacing(*from, *to) && syncFolder(getAppDataRoot()); };
    if (!core::isValidRoomId(fromId))
        return move();
    // Ordered among the room's room.json writes, and after them: a text made before the move and
    // still waiting to be written is dropped, where it would make a room.json in whatever folder
    // comes under this name later.
    return RoomFileWriteOrder::writeInOrder(fromId, RoomFileWriteOrder::takeTicket(), move);
}

std::vector<std::string> AppDataDirectoryAdapter::listRoomFolders()
{
    return childNames(getAppDataRoot(), juce::File::findDirectories);
}

bool AppDataDirectoryAdapter::isLinkedRoomFolder(const std::string& roomId)
{
    const auto room = roomFolder(roomId);
    return room && entryType(toPath(*room)) == fs::file_type::symlink;
}

bool AppDataDirectoryAdapter::writeTextFile(const std::string& roomId, const std::string& fileName,
                                            const std::string& text)
{
    if (isRoomFileName(fileName))
        return writeRoomFile(roomId, text, RoomFileWriteOrder::takeTicket());
    const auto target = fileIn(roomId, nullptr, fileName);
    std::string converted;
    return target && writer.writeText(*target, withWindowsLineEnds(text, converted));
}

bool AppDataDirectoryAdapter::writeRoomFile(const std::string& roomId, const std::string& text, std::uint64_t ticket)
{
    const auto target = fileIn(roomId, nullptr, core::kRoomFileName);
    std::string converted;
    return target &&
           RoomFileWriteOrder::writeInOrder(roomId, ticket,
                                            [this, &target, &text, &converted] {
                                                return writer.writeText(*target, withWindowsLineEnds(text, converted));
                                            });
}

bool AppDataDirectoryAdapter::isSpecialFile(const std::string& roomId, const std::string& fileName)
{
    const auto file = fileIn(roomId, nullptr, fileName);
    if (!file)
        return false;
    // Through a link, as a read goes: a link to a regular file reads as the file.
    std::error_code error;
    const auto type = fs::status(toPath(*file), error).type();
    return type != fs::file_type::none && type != fs::file_type::not_found && type != fs::file_type::regular;
}

std::optional<std::string> AppDataDirectoryAdapter::readTextFile(const std::string& roomId, const std::string& fileName)
{
    const auto file = fileIn(roomId, nullptr, fileName);
    if (!file)
        return std::nullopt;
    // Asked of the file system itself: the framework takes a socket or a block device for a folder.
    std::error_code error;
    const auto type = fs::status(toPath(*file), error).type();
    if (type == fs::file_type::not_found || type == fs::file_type::directory)
        return std::nullopt;
    // A named pipe, socket or device under the name is never opened in a way that waits, nor
    // read: like a file that can't be opened, it gives an empty text.
    const auto stream = RegularFileInput::open(*file);
    if (stream == nullptr)
        return std::string();
    // One byte past the largest room file is enough to tell that a file is no room file, which
    // may be gigabytes long, or a device that never ends. The text is then made as
    // File::loadFileAsString makes it: a byte-order mark dropped, and text that is not UTF-8
    // taken as Windows-1252.
    juce::MemoryOutputStream bytes;
    bytes.writeFromInputStream(*stream, static_cast<juce::int64>(core::kMaxRoomFileBytes + 1));
    return bytes.toString().toStdString();
}

bool AppDataDirectoryAdapter::importSample(const std::string& roomId, const std::string& sourcePath,
                                           const std::string& name, const core::ICancellation& cancelled)
{
    const auto target = fileIn(roomId, kSamplesFolder, name);
    if (!target || !ensureOwnFolder(*roomFolder(roomId), kSamplesFolder))
        return false;
    return writer.copyWithoutOverwriting(juce::File(juce::String::fromUTF8(sourcePath.c_str())), *target, cancelled);
}

bool AppDataDirectoryAdapter::deleteSample(const std::string& roomId, const std::string& name)
{
    return deleteIn(roomId, kSamplesFolder, name);
}

std::string AppDataDirectoryAdapter::pathIn(const std::string& roomId, const char* folder,
                                            const std::string& name) const
{
    const auto file = fileIn(roomId, folder, name);
    if (!file)
        return {};
    // The path is also for reading, which may go through a link; only a folder of the room's own
    // is made.
    ensureOwnFolder(*roomFolder(roomId), folder);
    return file->getFullPathName().toStdString();
}

bool AppDataDirectoryAdapter::deleteIn(const std::string& roomId, const char* folder, const std::string& name) const
{
    const auto file = fileIn(roomId, folder, name);
    if (!file)
        return false;
    // A file behind a link (in place of the room's folder or of this one) is someone else's.
    if (!RoomFolderBounds::isOwnFolder(*roomFolder(roomId), folder))
        return RoomFolderBounds::isMissing(*file);
    return removeRegularFile(toPath(*file));
}

bool AppDataDirectoryAdapter::hasReadableSample(const std::string& roomId, const std::string& name)
{
    // Opened as the decoders open it, so that the answer is theirs: a pipe, socket or device in
    // the sound's place is refused at once, and a file without read permission is no sound either.
    const auto file = fileIn(roomId, kSamplesFolder, name);
    return file && RegularFileInput::open(*file) != nullptr;
}

std::string AppDataDirectoryAdapter::getSamplePath(const std::string& roomId, const std::string& name)
{
    return pathIn(roomId, kSamplesFolder, name);
}

std::string AppDataDirectoryAdapter::getDryPath(const std::string& roomId, const std::string& name)
{
    return pathIn(roomId, kDryFolder, name);
}

bool AppDataDirectoryAdapter::importDry(const std::string& roomId, const std::string& sourcePath,
                                        const std::string& name)
{
    return importCacheFile(roomId, kDryFolder, sourcePath, name);
}

bool AppDataDirectoryAdapter::importCacheFile(const std::string& roomId, const char* folder,
                                              const std::string& sourcePath, const std::string& name) const
{
    const auto target = fileIn(roomId, folder, name);
    if (!target)
        return false;
    // A cache file's name is the hash of everything its content depends on: a file of that name
    // already holds this content, and is kept rather than overwritten. A pipe or device under
    // the name holds nothing, and is not written over either.
    std::error_code error;
    if (fs::is_regular_file(toPath(*target), error))
        return true;
    if (!ensureOwnFolder(*roomFolder(roomId), folder))
        return false;
    // Nothing writes into a cache file once it is made (a file of new content is renamed over the
    // name), so a second name of the file holds what a copy would, made at once whatever its size.
    return writer.shareWithoutOverwriting(juce::File(juce::String::fromUTF8(sourcePath.c_str())), *target);
}

bool AppDataDirectoryAdapter::deleteDry(const std::string& roomId, const std::string& name)
{
    return core::isCacheFileName(name) && deleteIn(roomId, kDryFolder, name);
}

std::string AppDataDirectoryAdapter::getRenderPath(const std::string& roomId, const std::string& name)
{
    return pathIn(roomId, kRendersFolder, name);
}

bool AppDataDirectoryAdapter::importRender(const std::string& roomId, const std::string& sourcePath,
                                           const std::string& name)
{
    return importCacheFile(roomId, kRendersFolder, sourcePath, name);
}

bool AppDataDirectoryAdapter::deleteRender(const std::string& roomId, const std::string& name)
{
    return core::isCacheFileName(name) && deleteIn(roomId, kRendersFolder, name);
}

std::vector<std::string> AppDataDirectoryAdapter::listRenders(const std::string& roomId)
{
    const auto room = roomFolder(roomId);
    if (!room)
        return {};
    return childNames(room->getChildFile(kRendersFolder), juce::File::findFiles);
}

std::vector<std::string> AppDataDirectoryAdapter::listSamples(const std::string& roomId)
{
    const auto room = roomFolder(roomId);
    if (!room)
        return {};
    return childNames(room->getChildFile(kSamplesFolder), juce::File::findFiles);
}

std::vector<std::string> AppDataDirectoryAdapter::listDry(const std::string& roomId)
{
    const auto room = roomFolder(roomId);
    if (!room)
        return {};
    return childNames(room->getChildFile(kDryFolder), juce::File::findFiles);
}

bool AppDataDirectoryAdapter::removeTemporaryFiles(const std::string& roomId, const std::set<std::string>& beingWritten)
{
    const auto room = roomFolder(roomId);
    if (!room)
        return false;
    bool allGone = removeTemporariesOf(*room, nullptr, &isRoomOwnFileName);
    allGone = removeTemporariesOf(*room, kSamplesFolder, &core::isSampleFileName, beingWritten) && allGone;
    allGone = removeTemporariesOf(*room, kDryFolder, &core::isCacheFileName, beingWritten) && allGone;
    return removeTemporariesOf(*room, kRendersFolder, &core::isCacheFileName) && allGone;
}

bool AppDataDirectoryAdapter::canWriteRoom(const std::string& roomId)
{
    const auto room = roomFolder(roomId);
    if (!room || !RoomFolderBounds::isOwnFolder(*room, nullptr) || !mayCreateFilesIn(*room))
        return false;
    // A folder that is missing is made in the room's folder when needed; one in place of it that
    // is a link is someone else's, which the program never writes.
    for (const char* folder : {kSamplesFolder, kDryFolder, kRendersFolder})
        if (!RoomFolderBounds::isMissing(room->getChildFile(folder)) &&
            (!RoomFolderBounds::isOwnFolder(*room, folder) || !mayCreateFilesIn(room->getChildFile(folder))))
            return false;
    return true;
}

bool AppDataDirectoryAdapter::canWriteFolder(const std::string& roomId, core::RoomTreeFolder folder)
{
    using core::RoomTreeFolder;
    if (folder == RoomTreeFolder::Rooms)
    {
        // A rooms folder not made yet is made with the first room, where the user's own
        // settings folder lets it.
        const juce::File root = getAppDataRoot();
        return RoomFolderBounds::isMissing(root) || mayCreateFilesIn(root);
    }
    const auto room = roomFolder(roomId);
    if (!room)
        return false;
    if (folder == RoomTreeFolder::Room)
        return RoomFolderBounds::isOwnFolder(*room, nullptr) && mayCreateFilesIn(*room);
    const char* name = folder == RoomTreeFolder::Samples ? kSamplesFolder
                       : folder == RoomTreeFolder::Dry   ? kDryFolder
                                                         : kRendersFolder;
    // A missing folder is made in the room's folder when needed; a link in its place is someone
    // else's, which the program never writes.
    if (RoomFolderBounds::isMissing(room->getChildFile(name)))
        return true;
    return RoomFolderBounds::isOwnFolder(*room, name) && mayCreateFilesIn(room->getChildFile(name));
}

bool AppDataDirectoryAdapter::canReadFile(const std::string& path)
{
    const auto text = juce::String::fromUTF8(path.c_str(), static_cast<int>(path.size()));
    if (!juce::File::isAbsolutePath(text))
        return false;
    // What a link points to decides; a regular file is opened as the decoders open it.
    std::error_code error;
    const auto type = fs::status(toPath(juce::File(text)), error).type();
    if (type == fs::file_type::not_found || type == fs::file_type::none)
        return false;
    return type != fs::file_type::regular || RegularFileInput::open(juce::File(text)) != nullptr;
}

bool AppDataDirectoryAdapter::isRoomFolderLinkBroken(const std::string& roomId)
{
    const auto room = roomFolder(roomId);
    return isLinkedRoomFolder(roomId) && room && !room->exists();
}

} // namespace qv::orvela
