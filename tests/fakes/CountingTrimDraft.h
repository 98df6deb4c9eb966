#pragma once

#include "core/editing/TrimDraft.h"

#include <set>

namespace qv::orvela::testing
{

/** A real trim draft that also keeps the set of listeners attached to it, so a test can see that
    a presenter detaches itself. */
class CountingTrimDraft : public core::TrimDraft
{
public:
    void addListener(Listener* listener) override
    {
        listeners.insert(listener);
        core::TrimDraft::addListener(listener);
    }
    void removeListener(Listener* listener) override
    {
        listeners.erase(listener);
        core::TrimDraft::removeListener(listener);
    }
    std::set<Listener*> listeners;
};

} // namespace qv::orvela::testing
