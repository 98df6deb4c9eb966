#pragma once

#include <cstddef>
#include <set>

namespace qv::orvela::testing
{

/** The listener set every view adapter keeps: null and a second add of the same listener are
    ignored, removing an absent one does nothing, and listeners are called in pointer order from a
    copy, skipping any removed while the call is under way. */
template <typename Listener>
class ListenerSet
{
public:
    void add(Listener* listener)
    {
        if (listener != nullptr)
            listeners.insert(listener);
    }

    void remove(Listener* listener) { listeners.erase(listener); }

    bool contains(const Listener* listener) const { return listeners.count(const_cast<Listener*>(listener)) != 0; }

    std::size_t size() const { return listeners.size(); }

    /** Calls call(listener) on every listener. */
    template <typename Call>
    void notify(Call&& call)
    {
        const auto snapshot = listeners;
        for (auto* listener : snapshot)
            if (listeners.count(listener) != 0)
                call(*listener);
    }

private:
    std::set<Listener*> listeners;
};

} // namespace qv::orvela::testing
