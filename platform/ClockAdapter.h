#pragma once

#include "core/ports/IClock.h"

#include <juce_events/juce_events.h>

#include <set>

namespace qv::orvela
{

/** The message thread's 16 ms clock (or one of another interval, for a consumer that needs fewer
    ticks): a framework timer that calls its listeners in ascending pointer order on every tick. The timer runs only while the clock has listeners, so a clock
    nobody listens to costs nothing. Owners create one per consumer of time and hand it over as
    std::unique_ptr<core::IClock>. Construct, use and destroy on the message thread only. */
class ClockAdapter : public core::IClock, private juce::Timer
{
public:
    /** Nominal tick interval of a clock made without one. */
    static constexpr int intervalMs = 16;

    /** A clock without listeners that ticks every tickIntervalMs once it has one: its timer
        starts with the first listener. */
    explicit ClockAdapter(int tickIntervalMs = intervalMs);
    /** Stops ticking before the listener set goes. */
    ~ClockAdapter() override;

    ClockAdapter(const ClockAdapter&) = delete;
    ClockAdapter& operator=(const ClockAdapter&) = delete;

    void addListener(core::IClock::Listener* listener) override;
    void removeListener(core::IClock::Listener* listener) override;

    /** True while the timer runs, which is exactly while at least one listener is registered. */
    bool isTicking() const;

private:
    void timerCallback() override;

    const int tickIntervalMs;
    std::set<core::IClock::Listener*> listeners;
};

} // namespace qv::orvela
