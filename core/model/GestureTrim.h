#pragma once

#include "core/values/IValue.h"

#include <memory>

namespace qv::orvela::core
{

/** The part of the sound file a gesture plays, and its fades. */
struct GestureTrim
{
    /** Start as a fraction 0..1 of the sound file (0 at start). */
    std::unique_ptr<IValue<float>> trimStart;
    /** End as a fraction 0..1 of the sound file (1 at start). */
    std::unique_ptr<IValue<float>> trimEnd;
    /** Linear fade-in length as a fraction 0..1 of the trimmed part (0 at start). */
    std::unique_ptr<IValue<float>> fadeIn;
    /** Linear fade-out length as a fraction 0..1 of the trimmed part (0 at start). */
    std::unique_ptr<IValue<float>> fadeOut;
};

} // namespace qv::orvela::core
