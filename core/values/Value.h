#pragma once

#include "core/values/IValue.h"
#include "core/values/ModelChangeCount.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qv::orvela::core
{

/** The core's observable value: one stored T and its listeners in registration order.
    Equality is T's own operator==: IEEE for float (a NaN always counts as a change, -0 equals +0),
    bytes for strings, contents for optionals and element by element for node vectors.
    A listener may remove itself or others, or destroy this value's holder, from inside
    valueChanged: the pass walks a copy of the list and skips whoever is no longer registered. */
template <typename T>
class Value final : public IValue<T>
{
public:
    /** The listener interface of IValue<T>. */
    using Listener = typename IValue<T>::Listener;

    /** A value holding initialValue, with no listeners; notifies nobody. */
    explicit Value(T initialValue) : value(std::move(initialValue)) {}

    /** Touches no listener; a notification pass under way stops before its next step. */
    ~Value() override
    {
        if (destroyedFlag != nullptr)
            *destroyedFlag = true;
    }

    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    /** Stores newValue and, when it differs and no pass is running, calls every listener. */
    void set(T newValue) override
    {
        if (newValue == value)
            return;
        value = std::move(newValue);
        ModelChangeCount::bump();
        if (notifying)
            return;
        notifyListeners();
    }

    /** A copy of the stored value. */
    T get() const override { return value; }

    /** Appends the listener unless it is null or already registered. */
    void addListener(Listener* listener) override
    {
        if (listener == nullptr || isRegistered(listener))
            return;
        listeners.push_back(listener);
    }

    /** Removes every occurrence of the listener, keeping the order of the others. */
    void removeListener(Listener* listener) override
    {
        listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    }

private:
    bool isRegistered(const Listener* listener) const
    {
        return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
    }

    // Walks a copy so that listeners may add or remove listeners without invalidating the walk,
    // and checks each one is still registered so that a listener removed (perhaps destroyed)
    // by an earlier one is never called. If a listener destroys this value, the flag on the
    // stack tells the walk to stop before it touches a member again.
    void notifyListeners()
    {
        const std::vector<Listener*> snapshot = listeners;
        bool destroyed = false;
        destroyedFlag = &destroyed;
        notifying = true;
        try
        {
            for (Listener* listener : snapshot)
            {
                if (!isRegistered(listener))
                    continue;
                listener->valueChanged(value);
                if (destroyed)
                    return;
            }
        }
        catch (...)
        {
            if (!destroyed)
                endPass();
            throw;
        }
        endPass();
    }

    void endPass() noexcept
    {
        notifying = false;
        destroyedFlag = nullptr;
    }

    T value;
    std::vector<Listener*> listeners;
    bool notifying = false;
    bool* destroyedFlag = nullptr;
};

} // namespace qv::orvela::core
