#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qv::orvela
{

/** Puts every write of a room's room.json in this process into the order in which its text was
    made. A text made on the message thread may be written there at once or later on a writer
    thread; without an order, a late write of an older text could replace a newer room.json,
    after the files only the older text names had already been deleted. Any thread. */
class RoomFileWriteOrder
{
public:
    /** A number greater than every one taken before: take it when the text is made. */
    static std::uint64_t takeTicket();

    /** Runs write, one room file write at a time, unless a text with a later ticket has already
        been written for roomId; then the older text is dropped, and the result is true. */
    static bool writeInOrder(const std::string& roomId, std::uint64_t ticket, const std::function<bool()>& write);
};

} // namespace qv::orvela
