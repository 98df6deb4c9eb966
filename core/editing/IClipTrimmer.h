#pragma once

#include "core/model/AudioClip.h"

#include <optional>

namespace qv::orvela::core
{

/** Cuts a range out of a clip and fades its ends linearly: the one cutting rule behind dry files,
    the trim preview and the trim commit, so all of them hear the same samples. */
class IClipTrimmer
{
public:
    virtual ~IClipTrimmer() = default;

    /** The frames between start and end (fractions of the clip's length, taken in either order
        and clamped to 0..1) with a linear fade-in and fade-out over fadeIn and fadeOut (fractions
        0..1 of the cut part); empty when the range holds no frame. Keeps the clip's rate. */
    virtual std::optional<AudioClip> trim(const AudioClip& clip, float start, float end, float fadeIn,
                                          float fadeOut) = 0;
};

} // namespace qv::orvela::core
