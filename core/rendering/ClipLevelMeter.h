#pragma once

#include "core/rendering/IClipLevelMeter.h"

namespace qv::orvela::core
{

/** The IClipLevelMeter of the 3D view's source markers: RMS over a 30 ms window on a -60..0 dB
    scale. Stateless; message thread. */
class ClipLevelMeter : public IClipLevelMeter
{
public:
    /** Length of the measuring window in seconds, centred on the position. */
    static constexpr double windowSeconds = 0.03;
    /** Level shown as 0; anything quieter reads 0 too. */
    static constexpr double floorDb = -60.0;

    std::vector<float> measureLevels(const AudioClip& clip, float position, float gainDb) override;
};

} // namespace qv::orvela::core
