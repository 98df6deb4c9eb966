#include "core/rooms/names/RoomNameRegistry.h"

#include "core/editing/Names.h"

#include <utility>

namespace qv::orvela::core
{
namespace
{

// The name without a trailing " (digits)", so that numbering "Room (3)" gives "Room (2)" and
// not "Room (3) (2)". Anything else that merely looks like a number stays part of the name.
std::string baseOf(const std::string& name)
{
    if (name.size() < 4 || name.back() != ')')
        return name;
    const auto open = name.rfind(" (");
    if (open == std::string::npos)
        return name;
    const auto digitsBegin = open + 2;
    const auto digitsEnd = name.size() - 1;
    if (digitsBegin >= digitsEnd)
        return name;
    for (auto i = digitsBegin; i < digitsEnd; ++i)
        if (name[i] < '0' || name[i] > '9')
            return name;
    return name.substr(0, open);
}

} // namespace

RoomNameRegistry::RoomNameRegistry(std::unique_ptr<IRoomCatalog> roomCatalog) : catalog(std::move(roomCatalog)) {}

bool RoomNameRegistry::isNameTaken(const std::string& name, const std::optional<std::string>& exceptRoomId)
{
    return collectNames(exceptRoomId).count(makeRoomName(name)) != 0;
}

std::string RoomNameRegistry::makeUniqueName(const std::string& name)
{
    const auto names = collectNames(std::nullopt);
    const std::string readable = makeRoomName(name);
    if (names.count(readable) == 0)
        return readable;
    const std::string base = baseOf(readable);
    // Terminates: the set is finite, so some number is free.
    for (unsigned long long n = 2;; ++n)
    {
        std::string candidate = base + " (" + std::to_string(n) + ")";
        if (names.count(candidate) == 0)
            return candidate;
    }
}

void RoomNameRegistry::keepNamesTaken()
{
    catalog->listRooms();
}

// The names as the user reads them in the room menu: "Booth Room" and "Booth Room " look the
// same there, so they are the same name here.
std::set<std::string> RoomNameRegistry::collectNames(const std::optional<std::string>& exceptRoomId)
{
    std::set<std::string> names;
    for (const RoomListEntry& entry : catalog->listRooms())
        if (!exceptRoomId || entry.roomId != *exceptRoomId)
            names.insert(makeRoomName(entry.name));
    return names;
}

} // namespace qv::orvela::core
