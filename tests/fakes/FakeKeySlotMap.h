#pragma once

#include "core/views/IKeySlotMap.h"
#include "tests/fakes/ListenerSet.h"

#include <vector>

namespace qv::orvela::testing
{

/** The 128-key overview: records the lit bands and lets the test press or drag on it. */
class FakeKeySlotMap : public core::IKeySlotMap
{
public:
    void setShownRange(const core::KeyRange& range) override { calls.push_back(range); }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** A press or one drag step over this key (below 0 or above 127 when dragged past an end). */
    void pickSlot(int key)
    {
        listeners.notify([key](Listener& l) { l.keySlotPicked(key); });
    }

    /** The band lit now ({0, 0} before the first call). */
    core::KeyRange getShownRange() const { return calls.empty() ? core::KeyRange{} : calls.back(); }
    /** Every band given, in order. */
    const std::vector<core::KeyRange>& getCalls() const { return calls; }
    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    std::vector<core::KeyRange> calls;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
