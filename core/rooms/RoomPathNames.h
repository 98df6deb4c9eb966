#pragma once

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

} // namespace qv::orvela::core
