#pragma once

#include "core/ports/IClock.h"

#include <memory>
#include <set>

namespace qv::orvela
{
/** An IClock that ticks about every 100 ms on one framework timer shared by every instance in the
    process: for whatever looks a few times a second whether something changed (the slow watches
    of core::ActivityClock, the status lines' tooltip polls, the autosave's looks at the room).
    However many watches listen, the message thread wakes once per interval for all of them, and
    not at all while none listens. Use ClockAdapter for anything that moves on screen. Message
    thread only. */
class WatchClockAdapter : public core::IClock
{
public:
    /** Nominal tick interval: a note from outside shows at most this much later than it starts. */
    static constexpr int intervalMs = 100;

    /** A watch without listeners; the shared timer runs only while some watch has one. */
    WatchClockAdapter();
    /** Leaves the shared timer before the listener set goes. */
    ~WatchClockAdapter() override;

    WatchClockAdapter(const WatchClockAdapter&) = delete;
    WatchClockAdapter& operator=(const WatchClockAdapter&) = delete;

    void addListener(core::IClock::Listener* listener) override;
    void removeListener(core::IClock::Listener* listener) override;

    /** True while the shared timer runs, which is exactly while some watch has a listener. */
    bool isTicking() const;

    /** One tick to every listener of this watch, as the shared timer gives it (tests). */
    void tick();

private:
    class SharedTimer;

    std::shared_ptr<SharedTimer> timer;
    std::set<core::IClock::Listener*> listeners;
};
} // namespace qv::orvela
