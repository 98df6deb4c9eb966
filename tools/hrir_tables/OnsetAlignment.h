#pragma once

#include "MeasuredHrirSet.h"

#include <cstddef>
#include <vector>

namespace qv::hrirtables
{

/** The measured responses with their onsets removed: each ear's response is advanced by a whole
    number of samples so that its main peak lies within the first few taps. Advancing by whole
    samples keeps the responses unfiltered, and delaying one by its onset gives back the
    measurement exactly. */
struct AlignedHrirSet
{
    /** Left-ear responses, measurement-major, `length` taps each, zero-filled at the end. */
    std::vector<double> left;
    /** Right-ear responses, laid out as `left`. */
    std::vector<double> right;
    /** The samples each left response was advanced by. */
    std::vector<double> leftOnsetSamples;
    /** The samples each right response was advanced by. */
    std::vector<double> rightOnsetSamples;
    /** Taps per response. */
    std::size_t length = 0;
};

/** The whole samples to advance one response by: its first sample reaching a tenth of its peak
    magnitude (-20 dB), less one tap of lead-in; 0 for a silent response. */
std::size_t detectOnsetSamples(const double* response, std::size_t length);

/** Removes every response's onset. */
AlignedHrirSet alignOnsets(const MeasuredHrirSet& measured);

} // namespace qv::hrirtables
