#pragma once

#include <optional>
#include <string>

namespace qv::orvela::core
{

/** True for a room identifier in canonical form: 36 characters, hexadecimal digits in groups of
    8-4-4-4-12 separated by hyphens, version digit 4 and variant digit 8, 9, a or b. Identifiers
    arrive from host sessions and folder listings; only these may name a room folder. */
bool isValidRoomId(const std::string& roomId);

/** True for a single plain file name that stays inside its folder: not empty, at most 255
    bytes, not "." or "..", and free of path separators, drive colons and control characters.
    Sample names come from room.json and are checked before they become paths. */
bool isPlainFileName(const std::string& name);

/** True for the name form the program gives dry files and renders: exactly 16 lowercase
    hexadecimal digits followed by ".wav". A file in a room's "dry" or "binauralized" folder is
    only ever deleted when its name has this form; anything else there belongs to the user. */
bool isCacheFileName(const std::string& name);

/** True for the name form the program gives imported sounds: a canonical version-4 identifier
    (as isValidRoomId) followed by a dot and an extension of 1 to 8 ASCII letters or digits. */
bool isSampleFileName(const std::string& name);

/** The name a room's folder takes while a delete removes it: a dot (a hidden folder),
    "deleting-", then the room identifier. It is no room identifier, so no listing, loader or
    writer takes the folder for a room, and the identifier in it lets a later start finish the
    delete. */
std::string makeDeletingFolderName(const std::string& roomId);

/** The room identifier in a name made by makeDeletingFolderName; empty for any other name. */
std::optional<std::string> roomIdOfDeletingFolder(const std::string& folderName);

} // namespace qv::orvela::core
