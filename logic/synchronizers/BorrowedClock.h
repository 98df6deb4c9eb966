#pragma once

#include "core/ports/IClock.h"

namespace qv::orvela::core
{

/** Lends a clock owned elsewhere to an object that takes ownership of its clock, so that several
    objects share one clock's ticks while the real owner decides when the clock goes. Destroying
    the loan leaves the real clock and its listeners untouched. Message thread only. */
class BorrowedClock : public IClock
{
public:
    /** Forwards to clock, which must outlive this. */
    explicit BorrowedClock(IClock& clock);

    /** Registers listener on the lent clock. */
    void addListener(Listener* listener) override;
    /** Unregisters listener from the lent clock. */
    void removeListener(Listener* listener) override;

private:
    IClock& clock;
};

} // namespace qv::orvela::core
