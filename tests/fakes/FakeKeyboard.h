#pragma once

#include "core/views/IKeyboard.h"
#include "tests/fakes/ListenerSet.h"

namespace qv::orvela::testing
{

/** The on-screen keyboard's keys: the test presses and releases them. */
class FakeKeyboard : public core::IKeyboard
{
public:
    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** A key goes down, with or without Shift held. */
    void press(int note, bool shiftDown = false)
    {
        listeners.notify([=](Listener& l) { l.keyPressed(note, shiftDown); });
    }

    /** A key goes up. */
    void release(int note)
    {
        listeners.notify([=](Listener& l) { l.keyReleased(note); });
    }

    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
