#pragma once

namespace qv::dsp
{

/** Selects one of the compiled-in HRIR datasets, passed on as an int: any value other than
    TimeAligned selects the raw set. */
enum class HrtfDatasetKind : int
{
    /** The measured HRIRs as recorded. */
    Raw = 0,
    /** The HRIRs with their onsets aligned and an interaural-time-difference column. */
    TimeAligned = 1
};

} // namespace qv::dsp
