#pragma once

#include "core/ports/IClock.h"

#include <cstddef>
#include <set>

namespace qv::orvela::test
{

/** A clock that ticks only when the test says so, with the real clock's rules: listeners in
    ascending pointer order, each once per tick, a listener removed during a tick is not called
    again in it and one added during a tick waits for the next.
    Objects usually take their clock by std::unique_ptr: keep a reference before moving it in,
    and pass a flag to learn when the owner has destroyed it. */
class FakeClock : public core::IClock
{
public:
    /** destroyedFlag, when given, is set to true by the destructor. */
    explicit FakeClock(bool* destroyedFlag = nullptr) : destroyed(destroyedFlag) {}

    ~FakeClock() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }

    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void addListener(Listener* listener) override
    {
        if (listener != nullptr)
            listeners.insert(listener);
    }

    void removeListener(Listener* listener) override { listeners.erase(listener); }

    /** Delivers count ticks, one after the other. */
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto snapshot = listeners;
            for (auto* listener : snapshot)
                if (listeners.count(listener) != 0)
                    listener->onClockTick();
        }
    }

    /** Number of registered listeners. */
    std::size_t getListenerCount() const { return listeners.size(); }

    /** True when listener is registered. */
    bool isRegistered(const Listener* listener) const { return listeners.count(const_cast<Listener*>(listener)) != 0; }

private:
    std::set<Listener*> listeners;
    bool* destroyed;
};

} // namespace qv::orvela::test
