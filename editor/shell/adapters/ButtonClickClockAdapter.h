#pragma once

#include "core/ports/IClock.h"
#include "editor/shell/adapters/AdapterListenerSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <vector>

namespace qv::orvela
{
/** An IClock that ticks once whenever one of its buttons is clicked: the cue that a click (play,
    stop) may change what a player does on one of the next audio blocks, for a clock that rests
    while nothing plays (core::ActivityClock).
    The buttons must outlive the adapter. Message thread only. */
class ButtonClickClockAdapter : public core::IClock, private juce::Button::Listener
{
public:
    /** Listens to every button given (null ones are skipped). */
    explicit ButtonClickClockAdapter(std::initializer_list<juce::Button*> buttons);
    /** Stops listening to the buttons. */
    ~ButtonClickClockAdapter() override;

    ButtonClickClockAdapter(const ButtonClickClockAdapter&) = delete;
    ButtonClickClockAdapter& operator=(const ButtonClickClockAdapter&) = delete;

    void addListener(core::IClock::Listener* listener) override;
    void removeListener(core::IClock::Listener* listener) override;

private:
    void buttonClicked(juce::Button* button) override;

    std::vector<juce::Button*> buttons;
    AdapterListenerSet<core::IClock::Listener> listeners;
};
} // namespace qv::orvela
