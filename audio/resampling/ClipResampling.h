#pragma once

#include "core/model/AudioClip.h"

#include <vector>

namespace qv::orvela::audio
{

/** Converts a whole channel from one rate to another, for sound import: a long linear-phase
    filter whose delay is compensated, so sample n of the result lies at time n / toRate of the
    input. The result has exactly llround(length x toRate / fromRate) samples, the same as
    ClipStreamResampler gives for the channel fed in blocks. Equal rates return a copy. Throws
    core::InvalidSampleRateException for a rate of 0 or less. Pure; any thread. */
std::vector<float> resampleChannel(const std::vector<float>& samples, double fromRate, double toRate);

/** Converts every channel of a clip with resampleChannel; the channels keep equal lengths.
    Equal rates return a copy. Throws core::InvalidSampleRateException for a rate of 0 or less. */
core::AudioClip resampleClip(const core::AudioClip& clip, double toRate);

} // namespace qv::orvela::audio
