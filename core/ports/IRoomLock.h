#pragma once

#include <string>

namespace qv::orvela::core
{

/** Claims a room identifier so that an instance can tell when the room is already open in
    another instance of this process or in another process (the standalone program and the
    plug-in share the rooms). An adapter holds at most one claim; a failed claim is not an error
    to report, the caller only marks the room as in use elsewhere. Message thread of the owner. */
class IRoomLock
{
public:
    virtual ~IRoomLock() = default;

    /** Releases this adapter's own claim, then claims roomId without waiting. True when the claim
        is held afterwards; false when another adapter or process holds it, or it cannot be made. */
    virtual bool tryLock(const std::string& roomId) = 0;

    /** Releases the claim this adapter holds; nothing when it holds none. */
    virtual void unlock() = 0;
};

} // namespace qv::orvela::core
