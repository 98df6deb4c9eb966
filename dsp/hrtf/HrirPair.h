#pragma once

#include <cstddef>

namespace qv::dsp
{

/** One direction's head-related impulse responses as returned by IHrtfDatabase::lookup.
    The pointers refer to buffers owned by the calling thread's scratch record of the database:
    they stay valid until the same thread's next lookup on the same database. */
struct HrirPair
{
    /** The left ear's impulse response, `length` samples. */
    const float* left = nullptr;
    /** The right ear's impulse response, `length` samples. */
    const float* right = nullptr;
    /** Number of taps in each response (256 for the compiled-in sets). */
    std::size_t length = 0;
    /** Interaural time difference in samples at 48 kHz, positive when the left ear is reached
        first; 0 for a set whose responses keep their onsets. */
    float itdSamples = 0.0f;
};

} // namespace qv::dsp
