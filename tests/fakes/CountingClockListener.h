#pragma once

#include "core/ports/IClock.h"

#include <functional>

namespace qv::orvela::test
{

/** A clock listener that counts its ticks and runs an optional action inside each (to add or
    remove listeners, or change what the clock watches, in the middle of a tick). */
struct CountingClockListener : core::IClock::Listener
{
    void onClockTick() override
    {
        ++ticks;
        if (action)
            action();
    }

    int ticks = 0;
    std::function<void()> action;
};

} // namespace qv::orvela::test
