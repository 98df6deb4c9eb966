/*
 * Turns a saved block into a room identifier, or nothing if a check fails.
 */
#include "core/rooms/loading/SavedRoomState.h"

#include "core/rooms/names/RoomPathNames.h"

namespace qv::orvela::core
{
namespace
{
constexpr std::size_t kRoomIdBytes = 36;
} // namespace

std::optional<std::string> readSavedRoomId(const void* data, std::size_t size)
{
    if (data == nullptr || size != kRoomIdBytes)
        return std::nullopt;
    // The length is passed explicitly because the block need not end in a null byte.
    std::string roomId(static_cast<const char*>(data), size);
    if (!isValidRoomId(roomId))
        return std::nullopt;
    return roomId;
}

} // namespace qv::orvela::core
