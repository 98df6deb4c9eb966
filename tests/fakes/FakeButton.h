#pragma once

#include "core/views/widgets/IButton.h"
#include "tests/fakes/ListenerSet.h"

#include <vector>

namespace qv::orvela::testing
{

/** A button that records what presenters set and lets the test click it. Like the real one,
    setEnabled and setToggled are silent, a click never changes the toggle state, and a disabled
    button cannot be clicked. */
class FakeButton : public core::IButton
{
public:
    void setEnabled(bool enabled) override
    {
        enabledNow = enabled;
        enabledCalls.push_back(enabled);
    }

    void setToggled(bool on) override
    {
        toggledNow = on;
        toggledCalls.push_back(on);
    }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** The user clicks: every listener hears buttonClicked. Returns false, and nobody is told,
        when the button is disabled. */
    bool click()
    {
        if (!enabledNow)
            return false;
        listeners.notify([](Listener& l) { l.buttonClicked(); });
        return true;
    }

    bool isEnabled() const { return enabledNow; }
    bool isToggled() const { return toggledNow; }
    /** Every setEnabled argument, in call order. */
    const std::vector<bool>& getEnabledCalls() const { return enabledCalls; }
    /** Every setToggled argument, in call order. */
    const std::vector<bool>& getToggledCalls() const { return toggledCalls; }
    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    bool enabledNow = true;
    bool toggledNow = false;
    std::vector<bool> enabledCalls;
    std::vector<bool> toggledCalls;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
