#pragma once

namespace qv::orvela::core
{

/** The name of the file that holds a room's settings, gestures and samples, in the room's
    folder. */
inline constexpr const char* kRoomFileName = "room.json";

} // namespace qv::orvela::core
