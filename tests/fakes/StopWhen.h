#pragma once

#include "core/ports/ICancellation.h"

#include <functional>
#include <utility>

namespace qv::orvela::test
{

/** A stop that comes at a moment the test chooses: it says stop at the first ask at which its
    condition holds, and at every ask after. Work that does not ask at that moment is never told,
    which shows where it looks. One thread. */
class StopWhen : public core::ICancellation
{
public:
    explicit StopWhen(std::function<bool()> condition) : when(std::move(condition)) {}

    bool isCancelled() const override
    {
        ++asks;
        stopped = stopped || when();
        return stopped;
    }

    /** Whether it has said stop. */
    bool hasStopped() const { return stopped; }
    /** How often it was asked. */
    int getAsks() const { return asks; }

private:
    std::function<bool()> when;
    mutable bool stopped = false;
    mutable int asks = 0;
};

} // namespace qv::orvela::test
