#pragma once

#include "core/model/RoomData.h"

#include <string>

namespace qv::orvela::core
{

/** Writes room.json away from the message thread: making the text of a full room and flushing
    it to the disk take milliseconds. Writes of one room land in the order their snapshots were
    handed in, also against the program's other writes of room.json: a snapshot handed in earlier
    never replaces a file written later. A write that has not started when a newer snapshot for
    the same room arrives is dropped for the newer one. A write that fails is not tried again
    here: the caller learns of it through getOutcome and hands in a snapshot again. */
class IRoomFileWriter
{
public:
    /** What became of the newest snapshot handed in for a room. */
    enum class Outcome
    {
        /** Waiting or being written. */
        Pending,
        /** On disk (or dropped for a newer room.json written meanwhile); also the answer for a
            room that was never handed in. */
        Written,
        /** Its write failed: room.json holds what it held before. */
        Failed
    };

    virtual ~IRoomFileWriter() = default;

    /** Queues room as the room's room.json and returns at once. Message thread. */
    virtual void write(const std::string& roomId, RoomData room) = 0;

    /** Returns once every snapshot queued so far is written or dropped for a newer one. Message
        thread. */
    virtual void flush() = 0;

    /** How the newest snapshot handed in for roomId fared. Message thread. */
    virtual Outcome getOutcome(const std::string& roomId) = 0;
};

} // namespace qv::orvela::core
