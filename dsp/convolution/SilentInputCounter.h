#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace qv::dsp
{

/** Counts the input samples since the last one that was not zero, so that a filter can tell when
    everything it remembers is silence and its work would only produce zeros. A fresh counter
    reports an endless silence: a filter with an empty history has nothing left to play. */
class SilentInputCounter
{
public:
    /** Takes the next length input samples; true when all of them are zero. */
    bool take(const float* input, std::size_t length) noexcept
    {
        // A sounding signal ends on a non-zero sample almost always: one comparison decides.
        if (length > 0 && input[length - 1] != 0.0f)
        {
            count = 0;
            return false;
        }
        // One branch-free pass the compiler vectorises; both signs of zero count as silence.
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < length; ++i)
            bits |= std::bit_cast<std::uint32_t>(input[i]) & 0x7fffffffu;
        if (bits == 0)
        {
            addSilence(length);
            return true;
        }
        std::size_t trailing = 0;
        while (input[length - 1 - trailing] == 0.0f)
            ++trailing;
        count = trailing;
        return false;
    }

    /** Counts length silent samples without reading them. */
    void addSilence(std::size_t length) noexcept { count = count > endless - length ? endless : count + length; }

    /** Whether at least samples silent samples have arrived in a row, counting the latest ones. */
    bool hasLasted(std::size_t samples) const noexcept { return count >= samples; }

    /** Starts over with an endless silence, as after a reset of the filter's history. */
    void reset() noexcept { count = endless; }

private:
    static constexpr std::size_t endless = std::numeric_limits<std::size_t>::max();
    std::size_t count = endless;
};

} // namespace qv::dsp
