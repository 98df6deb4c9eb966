#pragma once

#include "core/editing/ISelectedGestureTracker.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace qv::orvela::testing
{

/** A selected-gesture tracker the test points at a gesture (or at none) by hand. Like the real
    one it keeps its listeners in registration order and notifies on every change, also when
    nothing visible changed. */
class FakeSelectedGestureTracker : public core::ISelectedGestureTracker
{
public:
    core::Gesture* getSelectedGesture() override { return gesture; }
    std::string getRoomId() override { return gesture != nullptr ? roomId : std::string(); }
    std::string getSamplePath() override { return gesture != nullptr ? samplePath : std::string(); }

    void addListener(Listener* listener) override { listeners.push_back(listener); }
    void removeListener(Listener* listener) override
    {
        listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    }

    /** Tracks this gesture (null for none) in that room with that sample path, without telling
        anyone; use it to set the state a presenter starts from. */
    void set(core::Gesture* trackedGesture, std::string room = {}, std::string path = {})
    {
        gesture = trackedGesture;
        roomId = std::move(room);
        samplePath = std::move(path);
    }

    /** Tracks this gesture and tells every listener, as the real tracker does after a change of
        the selection, the room, the gesture list or the gesture's sound. */
    void track(core::Gesture* trackedGesture, std::string room = {}, std::string path = {})
    {
        set(trackedGesture, std::move(room), std::move(path));
        notify();
    }

    /** Tells every listener, in registration order, from a copy of the list. */
    void notify()
    {
        const auto snapshot = listeners;
        for (auto* listener : snapshot)
            if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
                listener->selectedGestureChanged();
    }

    std::size_t getListenerCount() const { return listeners.size(); }

private:
    core::Gesture* gesture = nullptr;
    std::string roomId;
    std::string samplePath;
    std::vector<Listener*> listeners;
};

} // namespace qv::orvela::testing
