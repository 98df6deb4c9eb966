/*
 * Judges names by their characters alone, never touching the disk, so a name that passes may still
 * belong to no file or folder. The room identifier check is the base for two others: a sample name
 * must begin with such an identifier, and a deleting folder's name must end with one.
 */
#include "core/rooms/names/RoomPathNames.h"

namespace qv::orvela::core
{

namespace
{

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isLowerHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

constexpr const char* kDeletingFolderPrefix = ".deleting-";

bool isAsciiLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool isValidRoomId(const std::string& roomId)
{
    if (roomId.size() != 36)
        return false;
    for (std::size_t i = 0; i < roomId.size(); ++i)
    {
        // The length check above makes these and the later fixed positions readable. Index 14
        // opens the third group and index 19 the fourth: '4' and '9' in
        // "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47".
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? roomId[i] != '-' : !isHexDigit(roomId[i]))
            return false;
    }
    const char variant = roomId[19];
    return roomId[14] == '4' &&
           (variant == '8' || variant == '9' || variant == 'a' || variant == 'b' || variant == 'A' || variant == 'B');
}

bool isPlainFileName(const std::string& name)
{
    if (name.empty() || name.size() > 255 || name == "." || name == "..")
        return false;
    // Without the unsigned cast, bytes from 0x80 up, as in UTF-8 names, would be negative where
    // char is signed and be refused as control characters.
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

bool isCacheFileName(const std::string& name)
{
    constexpr std::size_t digits = 16;
    if (name.size() != digits + 4 || name.compare(digits, 4, ".wav") != 0)
        return false;
    for (std::size_t i = 0; i < digits; ++i)
        if (!isLowerHexDigit(name[i]))
            return false;
    return true;
}

bool isSampleFileName(const std::string& name)
{
    constexpr std::size_t idLength = 36;
    // Allows 38 to 45 characters; an identifier with ".wav" has 40.
    if (name.size() < idLength + 2 || name.size() > idLength + 9 || name[idLength] != '.')
        return false;
    if (!isValidRoomId(name.substr(0, idLength)))
        return false;
    for (std::size_t i = idLength + 1; i < name.size(); ++i)
        if (!isAsciiLetterOrDigit(name[i]))
            return false;
    return true;
}

std::string makeDeletingFolderName(const std::string& roomId)
{
    return kDeletingFolderPrefix + roomId;
}

std::optional<std::string> roomIdOfDeletingFolder(const std::string& folderName)
{
    const std::string prefix = kDeletingFolderPrefix;
    // A name shorter than the prefix compares unequal, so the substr below never starts past its
    // end.
    if (folderName.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    std::string roomId = folderName.substr(prefix.size());
    if (!isValidRoomId(roomId))
        return std::nullopt;
    return roomId;
}

} // namespace qv::orvela::core
