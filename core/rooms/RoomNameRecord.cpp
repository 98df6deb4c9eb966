#include "core/rooms/RoomNameRecord.h"

#include "core/editing/Names.h"
#include "core/rooms/RoomFileName.h"

#include <algorithm>

namespace qv::orvela::core
{

std::optional<std::string> readRecordedRoomName(IAppDataDirectory& directory, const std::string& roomId)
{
    // A pipe or device in its place reads as an empty text (it is never opened in a way that
    // waits); a huge file comes back cut, and the name made of it is cut to a room name's limit.
    const auto text = directory.readTextFile(roomId, kRoomNameFileName);
    if (!text)
        return std::nullopt;
    // Written with CR LF for every line feed, as every text file of a room.
    std::string stored;
    stored.reserve(text->size());
    for (std::size_t i = 0; i < text->size(); ++i)
        if (!((*text)[i] == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n'))
            stored += (*text)[i];
    std::string name = makeRoomName(stored);
    // A name typed into the room editor holds no control character; a record that does is no
    // name of ours (a file put there by something else, binary data) and names nothing.
    const bool printable = std::none_of(name.begin(), name.end(),
                                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (name.empty() || !printable)
        return std::nullopt;
    return name;
}

bool recordRoomName(IAppDataDirectory& directory, const std::string& roomId, const std::string& name)
{
    const std::string readable = makeRoomName(name);
    if (readable.empty())
        return false;
    if (readRecordedRoomName(directory, roomId) == readable)
        return true;
    return directory.writeTextFile(roomId, kRoomNameFileName, readable);
}

} // namespace qv::orvela::core
