#pragma once

#include <cstdint>

namespace qv::orvela::core
{

/** A window of MIDI keys, both ends shown: the keys the on-screen keyboard displays
    (lowestKey .. lowestKey + 47). Its width is highestKey - lowestKey. */
struct KeyRange
{
    /** First key shown. */
    std::int32_t lowestKey = 0;
    /** Last key shown. */
    std::int32_t highestKey = 0;

    /** True when both ends are equal. */
    friend bool operator==(const KeyRange&, const KeyRange&) = default;
};

} // namespace qv::orvela::core
