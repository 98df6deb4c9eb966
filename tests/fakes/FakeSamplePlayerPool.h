#pragma once

#include "core/model/Gesture.h"
#include "core/ports/ISamplePlayerPool.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** A player pool that keeps its bindings in a list and logs "bind <name> <key>" and
    "unbind <name>", reading the gesture's name and key at the time of the call. Binding a bound
    gesture keeps its binding, as the mixer does. */
class FakeSamplePlayerPool : public core::ISamplePlayerPool
{
public:
    bool isBound(const core::Gesture* gesture) override
    {
        return std::find(bound.begin(), bound.end(), gesture) != bound.end();
    }

    void bind(core::Gesture& gesture) override
    {
        log.push_back("bind " + gesture.getName().get() + " " + std::to_string(gesture.getKey().get()));
        if (!isBound(&gesture))
            bound.push_back(&gesture);
    }

    void unbind(const core::Gesture* gesture) override
    {
        if (!isBound(gesture))
            return;
        log.push_back("unbind " + gesture->getName().get());
        bound.erase(std::remove(bound.begin(), bound.end(), gesture), bound.end());
    }

    std::vector<core::Gesture*> getBoundGestures() override { return bound; }

    /** The bound gestures in binding order. */
    std::vector<core::Gesture*> bound;
    /** Every bind and every effective unbind, in order. */
    std::vector<std::string> log;
};

} // namespace qv::orvela::testing
