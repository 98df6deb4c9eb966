/*
 * Passes both calls on to the referenced clock; no listeners are kept here, so ticks bypass this
 * object.
 */
#include "logic/synchronizers/BorrowedClock.h"

namespace qv::orvela::core
{

BorrowedClock::BorrowedClock(IClock& clock) : clock(clock) {}

void BorrowedClock::addListener(Listener* listener)
{
    clock.addListener(listener);
}

void BorrowedClock::removeListener(Listener* listener)
{
    clock.removeListener(listener);
}

} // namespace qv::orvela::core
