#pragma once

namespace qv::orvela::core
{

/** An observable value: stores one value of type T and tells its listeners, synchronously and on
    the caller's thread, whenever a different value is stored.
    Holders own values through std::unique_ptr<IValue<T>> and hand out references; the core's
    implementation is Value<T>, and other layers may implement this over state of their own.
    Not thread-safe: every call belongs on the message thread. */
template <typename T>
class IValue
{
public:
    /** Receives the changes of one or more values. Not owned by the value: a listener must remove
        itself from every value it registered on before it is destroyed. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Called after a different value was stored; receives its own copy of the value. Must not
            let an exception escape. */
        virtual void valueChanged(T newValue) = 0;
    };

    virtual ~IValue() = default;

    /** Stores newValue and notifies the listeners, unless it equals the stored value. A set made
        while this value is notifying stores the value without notifying again. */
    virtual void set(T newValue) = 0;

    /** A copy of the current value; never notifies. */
    virtual T get() const = 0;

    /** Appends a listener; null and a listener already registered are ignored. The new listener
        is not called with the current value. */
    virtual void addListener(Listener* listener) = 0;

    /** Removes the listener; a pointer that is not registered is ignored. A listener removed while
        the value is notifying is not called again. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
