#pragma once

#include "core/values/IValue.h"

#include <memory>

namespace qv::orvela::core
{

/** A gesture's mixer strip: level, three-band equaliser and reverb send, each in decibels
    (0 at start). The gesture owns the values; presenters and the engine synchronizers follow
    them. */
struct GestureMix
{
    /** Playback level in dB. */
    std::unique_ptr<IValue<float>> gain;
    /** Low-band equaliser gain in dB. */
    std::unique_ptr<IValue<float>> low;
    /** Mid-band equaliser gain in dB. */
    std::unique_ptr<IValue<float>> mid;
    /** High-band equaliser gain in dB. */
    std::unique_ptr<IValue<float>> high;
    /** Send level into the shared room reverb in dB. */
    std::unique_ptr<IValue<float>> send;
};

} // namespace qv::orvela::core
