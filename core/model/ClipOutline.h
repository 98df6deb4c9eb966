#pragma once

#include "core/model/AudioClip.h"

#include <cstddef>
#include <vector>

namespace qv::orvela::core
{

/** Frames per channel of the outline the gesture editor's waveforms draw: far more than any view
    is wide, far fewer than a long sound holds. */
inline constexpr std::size_t kWaveformOutlineFrames = 32768;

/** What a waveform view needs of a clip, one vector per channel: the samples themselves when a
    channel has at most maxFrames of them; otherwise maxFrames values, value j being the finite
    sample of largest magnitude (sign kept) among frames [j n / maxFrames, (j + 1) n / maxFrames).
    Drawn at any width below maxFrames / 2 pixels it gives the bars the whole clip gives, while a
    ten-minute sound is read once instead of copied and summarised by every view. */
std::vector<std::vector<float>> makeClipOutline(const AudioClip& clip, std::size_t maxFrames = kWaveformOutlineFrames);

} // namespace qv::orvela::core
