#pragma once

#include "core/model/Gesture.h"

#include <string>

namespace qv::orvela::core
{

/** The gesture an import goes into, as this instance last saw it. A room left meanwhile may have
    been changed elsewhere, and another gesture put on the key: only a gesture that still matches
    all of it is the one the user chose. */
struct SoundfileImportTarget
{
    /** Its key; no other gesture of its room has it. */
    int key = 0;
    /** Its name. */
    std::string gestureName;
    /** The sample it held before the import (empty for none). */
    std::string sound;

    /** What gesture holds now: to be taken again while it is in the open room. */
    static SoundfileImportTarget of(const Gesture& gesture)
    {
        return {gesture.getKey().get(), gesture.getName().get(), gesture.getSoundfile().get()};
    }

    /** True when gesture is this one: the same key, name and sound. */
    bool matches(const Gesture& gesture) const { return gesture.getKey().get() == key && isMovedTo(gesture); }

    /** True when gesture has this one's name and sound, whatever its key: this one, moved. */
    bool isMovedTo(const Gesture& gesture) const
    {
        return gesture.getName().get() == gestureName && gesture.getSoundfile().get() == sound;
    }
};

} // namespace qv::orvela::core
