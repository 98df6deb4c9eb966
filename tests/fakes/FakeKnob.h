#pragma once

#include "core/views/widgets/IKnob.h"
#include "tests/fakes/ListenerSet.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace qv::orvela::testing
{

/** A rotary knob that records setValue calls and lets the test turn and release it. Like the
    real knob, setValue is silent and limited to the range; a turn reports every value that
    differs from the current one, and letting go reports dragEnded. */
class FakeKnob : public core::IKnob
{
public:
    explicit FakeKnob(float initialValue = 0.0f, float minimum = std::numeric_limits<float>::lowest(),
                      float maximum = std::numeric_limits<float>::max())
        : minimumValue(minimum),
          maximumValue(maximum),
          value(std::clamp(initialValue, minimum, maximum))
    {
    }

    void setValue(float newValue) override
    {
        setValueCalls.push_back(newValue);
        value = std::clamp(newValue, minimumValue, maximumValue);
    }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** The user turns the knob to this value (one drag step). */
    void turn(float newValue)
    {
        const float limited = std::clamp(newValue, minimumValue, maximumValue);
        if (limited == value)
            return;
        value = limited;
        listeners.notify([this](Listener& l) { l.valueChanged(value); });
    }

    /** The user lets go of the knob. */
    void endDrag()
    {
        listeners.notify([](Listener& l) { l.dragEnded(); });
    }

    /** A whole gesture: one turn to the value, then letting go. */
    void turnAndRelease(float newValue)
    {
        turn(newValue);
        endDrag();
    }

    float getValue() const { return value; }
    /** Every setValue argument, in call order. */
    const std::vector<float>& getSetValueCalls() const { return setValueCalls; }
    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    float minimumValue;
    float maximumValue;
    float value;
    std::vector<float> setValueCalls;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
