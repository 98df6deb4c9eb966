#pragma once

#include "dsp/factory/Factory.h"
#include "dsp/hrtf/HrtfDatabase.h"

namespace qv::dsp::testing
{

/** The measured set at 48 kHz in the form asked for, built once per test program and shared by
    its tests: building one costs a hull over 8802 directions. */
inline HrtfDatabase& measuredHrtf(HrtfDatasetKind kind)
{
    static Factory factory;
    if (kind == HrtfDatasetKind::TimeAligned)
    {
        static HrtfDatabase timeAligned(48000.0, HrtfDatasetKind::TimeAligned, factory);
        return timeAligned;
    }
    static HrtfDatabase raw(48000.0, HrtfDatasetKind::Raw, factory);
    return raw;
}

} // namespace qv::dsp::testing
