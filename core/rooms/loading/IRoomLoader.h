#pragma once

#include <string>

namespace qv::orvela::core
{

/** Opens a stored room in the live model. Message thread only. */
class IRoomLoader
{
public:
    virtual ~IRoomLoader() = default;

    /** Loads the room's file, makes it the open room, loads its dry clips and deletes the
        cache-named renders no gesture uses any more. A room whose file is missing or unusable
        changes nothing. */
    virtual void loadRoom(const std::string& roomId) = 0;
};

} // namespace qv::orvela::core
