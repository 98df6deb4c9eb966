#pragma once

#include "core/factory/ISynchronizer.h"
#include "core/model/Gesture.h"
#include "core/model/IGestureCollection.h"
#include "core/model/RoomModel.h"
#include "core/ports/ISamplePlayerPool.h"
#include "core/values/IValue.h"

#include <memory>
#include <vector>

namespace qv::orvela::core
{

/** Keeps the mixer's player pool bound to exactly the gestures of the open room, each on the
    player of its current MIDI key: gestures that leave are unbound, new ones bound, and a key
    change moves a gesture to its new player. Keys are not checked; two gestures on one key are
    both bound. Bindings outlive this: they end with the mixer. Message thread only. */
class GesturePoolSynchronizer : public ISynchronizer, public IGestureCollection::Listener
{
public:
    /** Rebinds one gesture when its key changes. Registered on the gesture's key while it
        exists. */
    class KeyListener : public IValue<int>::Listener
    {
    public:
        /** Registers on gesture's key; pool and gesture must outlive this. */
        KeyListener(ISamplePlayerPool& pool, Gesture& gesture);
        /** Unregisters from the key. */
        ~KeyListener() override;

        KeyListener(const KeyListener&) = delete;
        KeyListener& operator=(const KeyListener&) = delete;

        /** Unbinds the gesture, then binds it again, on the player of its new key. */
        void valueChanged(int newKey) override;

    private:
        ISamplePlayerPool& pool;
        Gesture& gesture;
    };

    /** Registers on the room's gestures and brings the pool in step with them; room and pool
        must outlive this. */
    GesturePoolSynchronizer(RoomModel& room, ISamplePlayerPool& pool);
    /** Unregisters from the gestures and their keys; unbinds nothing. */
    ~GesturePoolSynchronizer() override;

    GesturePoolSynchronizer(const GesturePoolSynchronizer&) = delete;
    GesturePoolSynchronizer& operator=(const GesturePoolSynchronizer&) = delete;

    /** Unbinds the gestures that left, binds the new ones and follows the keys of the current
        ones. */
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;

private:
    void synchronize(const std::vector<std::unique_ptr<Gesture>>& gestures);

    RoomModel& room;
    ISamplePlayerPool& pool;
    std::vector<std::unique_ptr<KeyListener>> keyListeners;
};

} // namespace qv::orvela::core
