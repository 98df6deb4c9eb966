#pragma once

namespace qv::orvela::core
{

/** A rotary knob in the model's own unit (decibels for mix and master, percent for Doppler).
    setValue is silent, so a presenter never hears its own writes. Message thread only. */
class IKnob
{
public:
    /** Hears the user's turns. Not owned by the knob: it removes itself before it dies. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The user turned the knob to this value (every step of a drag, or a reset). */
        virtual void valueChanged(float value) = 0;
        /** The user let go of the knob (also after a reset or a wheel step). */
        virtual void dragEnded() = 0;
    };

    virtual ~IKnob() = default;

    /** Shows the value, limited to the knob's range; never notifies. */
    virtual void setValue(float value) = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
