#pragma once

namespace qv::orvela::core
{

/** A tick source on the message thread. Every consumer of time owns a clock of its own and
    counts its ticks; the interval is nominal (about 16 ms, unless the consumer asks its maker for
    another), so users never measure time with it.
    Listeners are called in ascending pointer order, not in the order they were added. */
class IClock
{
public:
    /** Receives the ticks of a clock. Not owned: a listener removes itself before it is destroyed. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Called on the message thread on every tick while the listener is registered. */
        virtual void onClockTick() = 0;
    };

    virtual ~IClock() = default;

    /** Registers a listener; null is ignored, and a listener already registered stays registered
        once. A listener added during a tick is first called on the next tick. */
    virtual void addListener(Listener* listener) = 0;

    /** Unregisters a listener; one that is not registered is ignored. A listener removed during a
        tick is not called again in that tick. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
