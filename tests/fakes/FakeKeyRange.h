#pragma once

#include "core/views/IKeyRange.h"
#include "tests/fakes/ListenerSet.h"

#include <algorithm>
#include <vector>

namespace qv::orvela::testing
{

/** The on-screen keyboard's window of 48 keys. Like the real keyboard, setLowestKey clamps to
    0..80 and moves at once, but the listeners hear of a change only later, from the message loop:
    the test runs that with deliverPending(). Changes made before a delivery are announced once,
    with the range read at delivery. */
class FakeKeyRange : public core::IKeyRange
{
public:
    explicit FakeKeyRange(int initialLowestKey = 0) : lowestKey(clampKey(initialLowestKey)) {}

    core::KeyRange getRange() const override { return {lowestKey, lowestKey + 47}; }

    void setLowestKey(int key) override
    {
        setLowestKeyCalls.push_back(key);
        move(key);
    }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** The user scrolls the keyboard so that this key is the lowest; announced later, too. */
    void scrollTo(int key) { move(key); }

    /** Runs the pending change message, if any: every listener hears the range as it is now. */
    void deliverPending()
    {
        if (!pending)
            return;
        pending = false;
        const core::KeyRange range = getRange();
        listeners.notify([range](Listener& l) { l.keyRangeChanged(range); });
    }

    bool hasPendingDelivery() const { return pending; }
    /** Every setLowestKey argument as given, in order. */
    const std::vector<int>& getSetLowestKeyCalls() const { return setLowestKeyCalls; }
    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    static int clampKey(int key) { return std::clamp(key, 0, 80); }

    void move(int key)
    {
        const int clamped = clampKey(key);
        if (clamped == lowestKey)
            return;
        lowestKey = clamped;
        pending = true;
    }

    int lowestKey;
    bool pending = false;
    std::vector<int> setLowestKeyCalls;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
