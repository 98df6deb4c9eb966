#pragma once

namespace qv::orvela::core
{

/** A linear slider. Unlike IKnob, setValue tells the listeners at once, so a presenter that
    writes to a slider hears its own write and must tell it apart. Several adapters may sit on
    one slider, each with listeners of its own. Message thread only. */
class ISlider
{
public:
    /** Hears every change of the slider's value. Not owned by the slider. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The value changed, by the user or by setValue. */
        virtual void valueChanged(float value) = 0;
    };

    virtual ~ISlider() = default;

    /** The slider's current value. */
    virtual float getValue() const = 0;
    /** Moves the slider (limited to its range and step); when the value changes, every listener
        hears it before this returns. */
    virtual void setValue(float value) = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
