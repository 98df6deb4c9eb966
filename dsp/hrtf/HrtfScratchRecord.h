#pragma once

#include <vector>

namespace qv::dsp
{

/** The blended responses of one thread's lookups in one database. Each thread that looks up gets
    a record of its own; the database keeps them all in a list and frees them with itself. */
struct HrtfScratchRecord
{
    /** The left ear's blended response, of the database's HRIR length. */
    std::vector<float> left;
    /** The right ear's blended response, likewise. */
    std::vector<float> right;
    /** The record handed out before this one, or null. */
    HrtfScratchRecord* next = nullptr;
};

} // namespace qv::dsp
