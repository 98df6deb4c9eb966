#pragma once

#include "core/editing/IClipTrimmer.h"

namespace qv::orvela::core
{

/** Cuts and fades clips in single precision, as IClipTrimmer describes. The fade-in starts at
    gain 0 and ends one step below 1, the fade-out starts at 1 and ends one step above 0; the two
    may overlap and are then applied one after the other. Holds no state; any thread. */
class ClipTrimmer : public IClipTrimmer
{
public:
    std::optional<AudioClip> trim(const AudioClip& clip, float start, float end, float fadeIn, float fadeOut) override;
};

} // namespace qv::orvela::core
