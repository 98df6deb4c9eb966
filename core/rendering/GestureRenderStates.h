#pragma once

#include <map>
#include <set>

namespace qv::orvela::core
{

class Gesture;

/** Where each gesture's binaural render stands: none, queued, rendering, or ready and waiting for
    the gesture's player to stop. The render queue and the player-load synchronizers write it, the
    gesture list shows it. Gestures are only compared by address, never dereferenced, so an
    address the registry has never seen simply reads as none. Message thread only. */
class GestureRenderStates
{
public:
    /** No render pending (no entry is kept for it). */
    static constexpr int none = 0;
    /** A render job waits in the queue. */
    static constexpr int queued = 1;
    /** The worker renders the job. */
    static constexpr int rendering = 2;
    /** A new clip is finished but the player still plays, so loading it waits. */
    static constexpr int ready = 3;

    /** Told after any state changed; it asks for the states it shows. Not owned. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Called after a state changed. May add or remove registry listeners. */
        virtual void renderStatesChanged() = 0;
    };

    /** Stores state for gesture (0 erases the entry) and tells the listeners, in ascending
        pointer order, when it differs from the stored one. A null gesture is ignored. The value
        is stored as given: writers keep the order of states. */
    void setState(const Gesture* gesture, int state);

    /** The stored state, 0 for a gesture without an entry. */
    int getState(const Gesture* gesture) const;

    /** Registers a listener; null is ignored, a second add of the same one has no effect. A
        listener added during a notification is first told of the next change. */
    void addListener(Listener* listener);

    /** Unregisters a listener; one that is not registered is ignored. A listener removed during
        a notification is not called again in it. */
    void removeListener(Listener* listener);

private:
    void notifyListeners();

    std::map<const Gesture*, int> states;
    std::set<Listener*> listeners;
};

} // namespace qv::orvela::core
