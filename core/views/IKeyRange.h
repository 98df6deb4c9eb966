#pragma once

#include "core/views/KeyRange.h"

namespace qv::orvela::core
{

/** The window of 48 keys the on-screen keyboard shows. Its change is announced later from the
    message loop, never inside setLowestKey. Message thread only. */
class IKeyRange
{
public:
    /** Hears the window move. Not owned by the keyboard. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The lowest key changed; range is read when the message is delivered. */
        virtual void keyRangeChanged(KeyRange range) = 0;
    };

    virtual ~IKeyRange() = default;

    /** The range shown now: {lowestKey, lowestKey + 47}. */
    virtual KeyRange getRange() const = 0;
    /** Clamps the key to 0..80 and moves the keyboard at once; listeners hear of it later. */
    virtual void setLowestKey(int key) = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
