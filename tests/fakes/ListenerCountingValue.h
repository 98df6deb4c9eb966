#pragma once

#include "core/values/IValue.h"
#include "core/values/Value.h"

#include <cstddef>
#include <set>
#include <utility>

namespace qv::orvela::testing
{

/** An observable value that behaves exactly like core::Value<T> and also tells the test how
    many listeners are registered on it, so a test can check that an observer unregistered. */
template <typename T>
class ListenerCountingValue : public core::IValue<T>
{
public:
    using Listener = typename core::IValue<T>::Listener;

    explicit ListenerCountingValue(T initialValue) : inner(std::move(initialValue)) {}

    void set(T newValue) override { inner.set(std::move(newValue)); }
    T get() const override { return inner.get(); }

    void addListener(Listener* listener) override
    {
        if (listener != nullptr)
            registered.insert(listener);
        inner.addListener(listener);
    }

    void removeListener(Listener* listener) override
    {
        registered.erase(listener);
        inner.removeListener(listener);
    }

    /** Number of listeners registered now. */
    std::size_t getListenerCount() const { return registered.size(); }

private:
    core::Value<T> inner;
    std::set<Listener*> registered;
};

} // namespace qv::orvela::testing
