#pragma once

namespace qv::orvela::core
{

/** The on-screen keyboard's keys going down and up. Message thread only. */
class IKeyboard
{
public:
    /** Hears the keys. Not owned by the keyboard. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A key went down; shiftDown tells whether Shift was held at that moment. */
        virtual void keyPressed(int note, bool shiftDown) = 0;
        /** A key went up. */
        virtual void keyReleased(int note) = 0;
    };

    virtual ~IKeyboard() = default;

    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
