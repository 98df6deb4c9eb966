#pragma once

#include "core/views/KeyRange.h"

namespace qv::orvela::core
{

/** The 128-key overview with the lit band of the keys the keyboard shows. Message thread only. */
class IKeySlotMap
{
public:
    /** Hears presses and drags on the overview. Not owned by the overview. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The key under the pointer on a press and every drag step; a drag beyond either end
            reports keys below 0 or above 127. */
        virtual void keySlotPicked(int key) = 0;
    };

    virtual ~IKeySlotMap() = default;

    /** Sets the lit band and repaints. */
    virtual void setShownRange(const KeyRange& range) = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
