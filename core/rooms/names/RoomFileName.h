#pragma once

#include <string>

namespace qv::orvela::core
{

/** The name of the file that holds a room's settings, gestures and samples, in the room's
    folder. */
inline constexpr const char* kRoomFileName = "room.json";

/** The name of the file that keeps a copy of the room's name beside room.json, so that the name
    stays known, and taken, while room.json can't be read (a named pipe in its place, a damaged
    file): a new room never takes it, and the room menu lists the room under it. Written when a
    room gets its name and whenever a readable room.json is seen to hold another. */
inline constexpr const char* kRoomNameFileName = "room-name.txt";

/** The start of the names under which a room keeps copies of its room.json that held entries it
    could not read ("room-backup-1.json", "room-backup-2.json", ...). The room list reads only
    room.json, so a copy never shows as a room of its own. */
inline constexpr const char* kRoomBackupPrefix = "room-backup-";

/** The extension of a kept copy of room.json. */
inline constexpr const char* kRoomBackupExtension = ".json";

/** True for the name of a kept copy of room.json: the prefix, 1 to 2 digits, the extension. */
inline bool isRoomBackupName(const std::string& name)
{
    const std::string prefix = kRoomBackupPrefix;
    const std::string extension = kRoomBackupExtension;
    if (name.size() <= prefix.size() + extension.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        return false;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
    return digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace qv::orvela::core
