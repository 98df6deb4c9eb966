#pragma once

#include "core/model/RoomData.h"

#include <string>
#include <vector>

namespace qv::orvela::core
{

/** What a room holds now that its saved form does not, in the words the user knows it by, one
    phrase each: the gestures added, changed and deleted (named; one without a name by its key,
    gestures told apart by their key), "the room's settings" (name, size, acoustics), "the master
    level", and "the room's sounds" when nothing else tells of them. At most kMaxNamedGestures
    gestures are named a phrase, the rest counted. Empty when the two hold the same room; what the
    reader of a file could not take as it was does not count. */
std::vector<std::string> listRoomChanges(const RoomData& saved, const RoomData& now);

/** The gestures a phrase of listRoomChanges names before it counts the rest. */
inline constexpr std::size_t kMaxNamedGestures = 3;

} // namespace qv::orvela::core
