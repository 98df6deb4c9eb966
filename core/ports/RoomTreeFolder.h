#pragma once

namespace qv::orvela::core
{

/** A folder of the rooms tree that a change writes in: the rooms folder itself, a room's folder,
    or one of the three folders inside a room's folder. */
enum class RoomTreeFolder
{
    /** The folder that holds every room's folder. */
    Rooms,
    /** A room's own folder, where its room.json lives. */
    Room,
    /** The room's "samples" folder: the sounds brought into it. */
    Samples,
    /** The room's "dry" folder: each gesture's trimmed sound. */
    Dry,
    /** The room's "binauralized" folder: each gesture's render. */
    Renders,
};

} // namespace qv::orvela::core
