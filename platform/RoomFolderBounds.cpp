/*
 * Decides in two stages whether files in a folder may be changed: the names alone place it
 * relative to the rooms root, then the disk is asked whether the room folder and its subfolder are
 * real folders. Nothing is remembered between calls, so an answer holds only for the moment it was
 * given.
 */
#include "platform/RoomFolderBounds.h"

#include "core/rooms/names/RoomPathNames.h"
#include "platform/AppDataDirectoryAdapter.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace qv::orvela
{

namespace
{

namespace fs = std::filesystem;

bool isRealFolder(const fs::path& path)
{
    return RoomFolderBounds::entryType(path) == fs::file_type::directory;
}

bool isRoomsOwnFolderName(const std::string& name)
{
    for (const char* folder :
         {RoomFolderBounds::kSamplesFolder, RoomFolderBounds::kDryFolder, RoomFolderBounds::kRendersFolder})
        if (name == folder)
            return true;
    return false;
}

} // namespace

fs::path RoomFolderBounds::toPath(const juce::File& file)
{
    const std::string utf8 = file.getFullPathName().toStdString();
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

fs::file_type RoomFolderBounds::entryType(const fs::path& path)
{
    // Taking the error code keeps a failed query from throwing; it gives a type that is not
    // directory, so isRealFolder answers false.
    std::error_code error;
    return fs::symlink_status(path, error).type();
}

bool RoomFolderBounds::isOwnFolder(const juce::File& roomFolder, const char* folder)
{
    const fs::path room = toPath(roomFolder);
    // The room is checked by itself first, because symlink_status follows links in the leading
    // parts of room / folder.
    return isRealFolder(room) && (folder == nullptr || isRealFolder(room / folder));
}

bool RoomFolderBounds::isMissing(const juce::File& entry)
{
    return entryType(toPath(entry)) == fs::file_type::not_found;
}

bool RoomFolderBounds::mayChangeFilesIn(const juce::File& folder)
{
    // Placed by the names alone: the program hands out paths below the root as the root's own
    // path followed by plain names, and whether a link lies on the way is checked below.
    const fs::path root = toPath(AppDataDirectoryAdapter::getAppDataRoot()).lexically_normal();
    const fs::path relative = toPath(folder).lexically_normal().lexically_relative(root);
    // Empty means no relative path exists; a leading ".." means the folder lies beside or above
    // the root, where the caller chooses freely.
    if (relative.empty() || *relative.begin() == "..")
        return true;
    std::vector<std::string> parts;
    for (const fs::path& part : relative)
        parts.push_back(part.string());
    if (parts.empty() || parts.size() > 2 || !core::isValidRoomId(parts[0]))
        return false;
    if (parts.size() == 2 && !isRoomsOwnFolderName(parts[1]))
        return false;
    return isOwnFolder(AppDataDirectoryAdapter::getAppDataRoot().getChildFile(parts[0]),
                       parts.size() == 2 ? parts[1].c_str() : nullptr);
}

} // namespace qv::orvela
