#pragma once

#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Room names are what users tell rooms apart by: this answers whether one is taken and makes a
    free one. Names compare byte for byte. Message thread only. */
class IRoomNameRegistry
{
public:
    virtual ~IRoomNameRegistry() = default;

    /** True when a stored room other than exceptRoomId (when given) is called exactly name. */
    virtual bool isNameTaken(const std::string& name, const std::optional<std::string>& exceptRoomId) = 0;

    /** name itself when no stored room has it; otherwise name without its " (n)" suffix followed
        by " (n)" for the smallest n from 2 that gives a free name. */
    virtual std::string makeUniqueName(const std::string& name) = 0;
};

} // namespace qv::orvela::core
