#pragma once

#include <string>

namespace qv::orvela::core
{

/** Writes room.json away from the message thread, whose disk flush can take tens of
    milliseconds. Writes of one room land in the order their texts were handed in, also against
    the program's other writes of room.json: a text handed in earlier never replaces one written
    later. A write that has not started when a newer text for the same room arrives is dropped
    for the newer one. */
class IRoomFileWriter
{
public:
    virtual ~IRoomFileWriter() = default;

    /** Queues text as the room's room.json and returns at once. Message thread. */
    virtual void write(const std::string& roomId, const std::string& text) = 0;

    /** Returns once every text queued so far is written or dropped for a newer one. Message
        thread. */
    virtual void flush() = 0;
};

} // namespace qv::orvela::core
