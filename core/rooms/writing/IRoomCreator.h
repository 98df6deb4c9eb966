#pragma once

#include <string>

namespace qv::orvela::core
{

/** Makes a new, empty room on disk and opens it. Message thread only. */
class IRoomCreator
{
public:
    virtual ~IRoomCreator() = default;

    /** Creates a room called name with the "Studio" size and acoustics; true when it exists on
        disk with its room.json and is the open room. */
    virtual bool createRoom(const std::string& name) = 0;
};

} // namespace qv::orvela::core
