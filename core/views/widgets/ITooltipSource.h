#pragma once

#include <string>

namespace qv::orvela::core
{

/** The tooltip texts of one area of the editor (polled every 100 ms). Message thread only. */
class ITooltipSource
{
public:
    /** Hears the tooltip under the mouse change. Not owned by the source. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The text under the mouse changed; empty when there is none. */
        virtual void tooltipChanged(const std::string& text) = 0;
    };

    virtual ~ITooltipSource() = default;

    /** The tooltip of the component under the mouse inside this area; empty when none. */
    virtual std::string getTooltip() const = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
