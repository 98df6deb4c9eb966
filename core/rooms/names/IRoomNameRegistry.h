#pragma once

#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Room names are what users tell rooms apart by: this answers whether one is taken and makes a
    free one. Names compare as the room menu shows them: byte for byte (case counts) once the
    white space around them is removed, so "Studio" and "Studio " are one name. Message thread
    only. */
class IRoomNameRegistry
{
public:
    virtual ~IRoomNameRegistry() = default;

    /** True when a stored room other than exceptRoomId (when given) reads as name. */
    virtual bool isNameTaken(const std::string& name, const std::optional<std::string>& exceptRoomId) = 0;

    /** name as makeRoomName makes it (without the white space around it) when no stored room
        reads as that; otherwise that name without its " (n)" suffix followed by " (n)" for the
        smallest n from 2 that gives a free name. */
    virtual std::string makeUniqueName(const std::string& name) = 0;

    /** Looks at every stored room once, so that each readable one has its name recorded beside
        its room.json (a room made by an older build has none until then) and the name stays
        taken should that file be damaged later. Writes only records that are missing or hold
        another name. */
    virtual void keepNamesTaken() = 0;
};

} // namespace qv::orvela::core
