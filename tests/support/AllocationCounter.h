#pragma once

#include <cstddef>

namespace qv::testing
{

/** Counts heap allocations made by the current thread while it is alive, through the test
    program's replacement of the global operator new. */
class AllocationCounter
{
public:
    AllocationCounter();

    /** Allocations made by this thread since construction. */
    std::size_t count() const;

private:
    std::size_t start;
};

} // namespace qv::testing
