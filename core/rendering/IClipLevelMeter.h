#pragma once

#include <vector>

namespace qv::orvela::core
{

class AudioClip;

/** Measures how loud a clip is around a position, per channel, for level displays. */
class IClipLevelMeter
{
public:
    virtual ~IClipLevelMeter() = default;

    /** One level per channel of clip, each 0..1 (0 at -60 dB and below, 1 at 0 dB and above):
        the RMS of a 30 ms window centred on position (a fraction 0..1 of the clip's length,
        clamped) after a gain of gainDb. A clip without frames gives one 0 per channel. */
    virtual std::vector<float> measureLevels(const AudioClip& clip, float position, float gainDb) = 0;
};

} // namespace qv::orvela::core
