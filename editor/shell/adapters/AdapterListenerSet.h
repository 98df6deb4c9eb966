#pragma once

#include <set>
#include <vector>

namespace qv::orvela
{

/** The listener set of a view adapter: plain, non-owning pointers, each at most once, null
    ignored, called in pointer order. A notification walks a snapshot, so a listener may add or
    remove listeners (itself included) or destroy the adapter from inside its callback: whoever
    was removed meanwhile is skipped, and the walk stops once the set is gone. Message thread only. */
template <typename Listener>
class AdapterListenerSet
{
public:
    AdapterListenerSet() = default;

    /** Stops a notification under way before it touches the set again. */
    ~AdapterListenerSet()
    {
        if (destroyedFlag != nullptr)
            *destroyedFlag = true;
    }

    AdapterListenerSet(const AdapterListenerSet&) = delete;
    AdapterListenerSet& operator=(const AdapterListenerSet&) = delete;

    /** Adds the listener; null and a listener already present change nothing. */
    void add(Listener* listener)
    {
        if (listener != nullptr)
            listeners.insert(listener);
    }

    /** Removes the listener; one that is not present changes nothing. */
    void remove(Listener* listener) { listeners.erase(listener); }

    /** Whether a notification of this set is under way (on the stack below the caller). */
    bool isNotifying() const noexcept { return destroyedFlag != nullptr; }

    /** Calls call(listener) once on every listener registered when the call starts and still
        registered when its turn comes. */
    template <typename Call>
    void notify(Call&& call)
    {
        const std::vector<Listener*> snapshot(listeners.begin(), listeners.end());
        PassScope pass(*this);
        for (Listener* listener : snapshot)
        {
            if (listeners.count(listener) == 0)
                continue;
            call(*listener);
            if (pass.destroyed)
                return;
        }
    }

private:
    // Points the set at a flag on the notifying stack for the length of one pass, and on the way
    // out (also by an exception) hands back the flag of any outer pass, or, when the set died
    // meanwhile, raises that outer flag instead of touching the dead set.
    struct PassScope
    {
        explicit PassScope(AdapterListenerSet& s) : set(s), outer(s.destroyedFlag) { s.destroyedFlag = &destroyed; }
        ~PassScope()
        {
            if (!destroyed)
                set.destroyedFlag = outer;
            else if (outer != nullptr)
                *outer = true;
        }
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;

        AdapterListenerSet& set;
        bool* const outer;
        bool destroyed = false;
    };

    std::set<Listener*> listeners;
    bool* destroyedFlag = nullptr;
};

} // namespace qv::orvela
