#include "core/rooms/first_start/FirstStartRecordText.h"

#include "core/rooms/names/RoomPathNames.h"

namespace qv::orvela::core
{

namespace
{

// The first line tells the program's record from anything else under its name; the second says
// how far the first start got.
const std::string kHeading = "Orvela first start\n";
const std::string kRoomLabel = "first room: ";
const std::string kNoRoomYet = "not set up yet";

} // namespace

std::string makeFirstStartRecordText(const std::string& roomId)
{
    return kHeading + kRoomLabel + (roomId.empty() ? kNoRoomYet : roomId) + "\n";
}

FirstStartRecord readFirstStartRecordText(const std::string& text)
{
    const FirstStartRecord unknown{FirstStartRecord::Stage::Unknown, {}};
    const std::string prefix = kHeading + kRoomLabel;
    if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0 || text.back() != '\n')
        return unknown;
    const std::string room = text.substr(prefix.size(), text.size() - prefix.size() - 1);
    if (room == kNoRoomYet)
        return {FirstStartRecord::Stage::Begun, {}};
    if (isValidRoomId(room))
        return {FirstStartRecord::Stage::RoomSetUp, room};
    return unknown;
}

} // namespace qv::orvela::core
