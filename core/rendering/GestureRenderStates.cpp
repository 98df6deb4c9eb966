#include "core/rendering/GestureRenderStates.h"

namespace qv::orvela::core
{

void GestureRenderStates::setState(const Gesture* gesture, int state)
{
    if (gesture == nullptr || state == getState(gesture))
        return;
    if (state != none)
        states[gesture] = state;
    else
        states.erase(gesture);
    notifyListeners();
}

int GestureRenderStates::getState(const Gesture* gesture) const
{
    const auto entry = states.find(gesture);
    return entry != states.end() ? entry->second : none;
}

void GestureRenderStates::addListener(Listener* listener)
{
    if (listener != nullptr)
        listeners.insert(listener);
}

void GestureRenderStates::removeListener(Listener* listener)
{
    listeners.erase(listener);
}

// Walks a copy, so a listener may change the set from inside its callback, and skips whoever an
// earlier listener removed (it may already be destroyed).
void GestureRenderStates::notifyListeners()
{
    const auto snapshot = listeners;
    for (auto* listener : snapshot)
        if (listeners.count(listener) != 0)
            listener->renderStatesChanged();
}

} // namespace qv::orvela::core
