#pragma once

#include <string>

namespace qv::orvela::core
{

/** A playhead drawn in a gesture's colour. Message thread only. */
class IColorable
{
public:
    virtual ~IColorable() = default;

    /** Paints in this colour, eight hex digits with alpha first. */
    virtual void setColour(const std::string& argbHex) = 0;
};

} // namespace qv::orvela::core
