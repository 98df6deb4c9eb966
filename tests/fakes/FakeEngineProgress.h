#pragma once

#include "core/ports/IEngineProgress.h"

#include <cstdint>

namespace qv::orvela::test
{

/** An engine whose blocks the test runs by hand: advance the count for a block that came and
    went, set processing for one under way. */
class FakeEngineProgress : public core::IEngineProgress
{
public:
    std::uint64_t getProcessCount() override { return processCount; }
    bool isProcessing() override { return processing; }

    std::uint64_t processCount = 0;
    bool processing = false;
};

} // namespace qv::orvela::test
