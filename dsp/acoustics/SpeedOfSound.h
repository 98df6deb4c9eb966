#pragma once

namespace qv::dsp
{

/** The speed of sound in metres per second that every travel delay of a source, direct or
    mirrored, is worked out with, and that the sources' delay lines are sized by: one value, so a
    delay never outgrows the line it is read from. */
inline constexpr double kSpeedOfSoundMetresPerSecond = 343.0;

} // namespace qv::dsp
