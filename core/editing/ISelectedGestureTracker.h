#pragma once

#include <string>

namespace qv::orvela::core
{

class Gesture;

/** Follows the selected gesture of the open room while it has a sound file, and that sound
    file's full path: what the trim editor works on. Message thread. */
class ISelectedGestureTracker
{
public:
    /** Told after every change of the selection, the gesture list, the room or the tracked
        gesture's sound file, also when nothing visible changed. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** Something the tracking depends on changed; read the tracker again. */
        virtual void selectedGestureChanged() = 0;
    };

    virtual ~ISelectedGestureTracker() = default;

    /** The selected gesture when a room is open and it has a sound file; null otherwise. */
    virtual Gesture* getSelectedGesture() = 0;
    /** The open room's identifier while a gesture is tracked; empty otherwise. */
    virtual std::string getRoomId() = 0;
    /** The full path of the tracked gesture's sample file; empty when none is tracked. */
    virtual std::string getSamplePath() = 0;
    /** Appends a listener, without checking for duplicates. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes every occurrence of a listener. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
