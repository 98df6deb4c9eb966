/*
 * Compares the room's gestures with those the pool has bound and corrects the difference, both at
 * start and whenever the list changes. Key changes take a separate path through one listener per
 * gesture, because the comparison looks at gesture identity and would not notice a new key.
 */
#include "logic/synchronizers/GesturePoolSynchronizer.h"

#include <algorithm>

namespace qv::orvela::core
{

GesturePoolSynchronizer::KeyListener::KeyListener(ISamplePlayerPool& pool, Gesture& gesture)
    : pool(pool),
      gesture(gesture)
{
    gesture.getKey().addListener(this);
}

GesturePoolSynchronizer::KeyListener::~KeyListener()
{
    gesture.getKey().removeListener(this);
}

void GesturePoolSynchronizer::KeyListener::valueChanged(int)
{
    pool.unbind(&gesture);
    pool.bind(gesture);
}

GesturePoolSynchronizer::GesturePoolSynchronizer(RoomModel& room, ISamplePlayerPool& pool) : room(room), pool(pool)
{
    room.addGesturesListener(this);
    synchronize(room.getGestures());
}

GesturePoolSynchronizer::~GesturePoolSynchronizer()
{
    room.removeGesturesListener(this);
    for (auto& listener : keyListeners)
        listener.reset();
}

void GesturePoolSynchronizer::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    synchronize(gestures);
}

void GesturePoolSynchronizer::synchronize(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    // With A and B bound and a new list of B and C, A is unbound, C is bound and B keeps its
    // binding untouched.
    const auto inList = [&gestures](const Gesture* gesture)
    {
        return std::any_of(gestures.begin(), gestures.end(),
                           [gesture](const std::unique_ptr<Gesture>& g) { return g.get() == gesture; });
    };
    // Gestures that just left still exist here (the collection destroys them after its listeners
    // ran), so their bindings can stop their players before they go.
    for (Gesture* bound : pool.getBoundGestures())
        if (!inList(bound))
            pool.unbind(bound);
    for (const auto& gesture : gestures)
        if (!pool.isBound(gesture.get()))
            pool.bind(*gesture);

    // All listeners are rebuilt, not just the changed ones. Those of departed gestures must go
    // now, since their destructor still reaches into the gesture to unregister.
    for (auto& listener : keyListeners)
        listener.reset();
    keyListeners.clear();
    for (const auto& gesture : gestures)
        keyListeners.push_back(std::make_unique<KeyListener>(pool, *gesture));
}

} // namespace qv::orvela::core
