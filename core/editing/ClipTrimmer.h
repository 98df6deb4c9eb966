#pragma once

#include "core/editing/IClipTrimmer.h"

#include <cstdint>

namespace qv::orvela::core
{

/** Cuts and fades clips in single precision, as IClipTrimmer describes. The fade-in starts at
    gain 0 and ends one step below 1, the fade-out starts at 1 and ends one step above 0; the two
    may overlap and are then applied one after the other. Holds no state; any thread. */
class ClipTrimmer : public IClipTrimmer
{
public:
    std::optional<AudioClip> trim(const AudioClip& clip, float start, float end, float fadeIn, float fadeOut) override;

    /** The frames [first, end) of a sound of the given length that trim keeps when it cuts from
        start to end, counted as trim counts them (in single precision: past 2^24 frames the cut
        of the whole sound may miss its last frames); first == end when it keeps none. A copy of
        the cut made from file to file keeps these to give trim's very samples. */
    struct FrameRange
    {
        std::uint64_t first = 0;
        std::uint64_t end = 0;
    };
    static FrameRange findCut(std::uint64_t frames, float start, float end);
};

} // namespace qv::orvela::core
