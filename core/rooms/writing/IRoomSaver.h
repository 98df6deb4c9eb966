#pragma once

namespace qv::orvela::core
{

/** Writes the open room's room.json. Message thread only. */
class IRoomSaver
{
public:
    virtual ~IRoomSaver() = default;

    /** True when the open room's file was written; false when no room is open or the write
        failed (the previous file then stays as it was). */
    virtual bool saveRoom() = 0;
};

} // namespace qv::orvela::core
