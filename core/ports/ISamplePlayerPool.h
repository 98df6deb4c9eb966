#pragma once

#include <vector>

namespace qv::orvela::core
{

class Gesture;

/** The set of gestures that have a sample player of the engine, each on the player of its MIDI
    key; kept in step with the open room's gesture list. Message thread only. */
class ISamplePlayerPool
{
public:
    virtual ~ISamplePlayerPool() = default;

    /** True when gesture has a binding. */
    virtual bool isBound(const Gesture* gesture) = 0;

    /** Binds gesture to the player of its current MIDI key, so its clips, equaliser, gain and
        send follow it; a gesture that is already bound keeps its binding. The gesture must
        outlive its binding. */
    virtual void bind(Gesture& gesture) = 0;

    /** Removes the binding of gesture, stopping its player and clearing the player's clips;
        a gesture without binding changes nothing. */
    virtual void unbind(const Gesture* gesture) = 0;

    /** The bound gestures, in the order they were bound. */
    virtual std::vector<Gesture*> getBoundGestures() = 0;
};

} // namespace qv::orvela::core
