#pragma once

#include <string>

namespace qv::orvela::core
{

/** The record a first start keeps beside the rooms folder until the demo gestures are in its
    first room's room.json: first that a first start began, then which room it set up as the first
    room. A start that finds it carries the first start on, in that room only. The text form is
    the program's own (makeFirstStartRecordText, readFirstStartRecordText); a record in any other
    form, the one-line record of older builds included, names no room and is never taken for one
    that does. */
struct FirstStartRecord
{
    enum class Stage
    {
        /** No record: no first start is under way. */
        None,
        /** A first start began and had not yet named the room it set up. */
        Begun,
        /** A first start set up the room roomId and had not yet written the demos into it. */
        RoomSetUp,
        /** Something under the record's name that this build did not write, or can't read. */
        Unknown
    };

    Stage stage = Stage::None;
    /** The first room's identifier, a valid one, for RoomSetUp; empty otherwise. */
    std::string roomId;
};

} // namespace qv::orvela::core
