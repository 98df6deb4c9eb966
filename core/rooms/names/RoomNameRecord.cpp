#include "core/rooms/names/RoomNameRecord.h"

#include "core/editing/Names.h"
#include "core/rooms/names/RoomFileName.h"
#include "core/units/Blanks.h"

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
    // Every name the program records is made by makeRoomName, which leaves no control character
    // in it; a record that holds one within its name is no name of ours (a file put there by
    // something else, binary data, a record of an older build) and names nothing. Checked before
    // the name is made, which would replace them; a line break after the name is no harm.
    const std::string trimmed = trimAsciiBlanks(stored);
    if (replaceControlCharacters(trimmed) != trimmed)
        return std::nullopt;
    std::string name = makeRoomName(stored);
    if (name.empty())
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
