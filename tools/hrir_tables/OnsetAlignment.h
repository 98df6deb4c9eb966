#pragma once

#include "MeasuredHrirSet.h"

#include <cstddef>
#include <vector>

namespace qv::hrirtables
{

/** The measured responses with their onsets removed: each ear's response is advanced by its own
    delay, to a fraction of a sample, so that every response starts the same way a few taps in.
    Neighbouring directions then line up sample for sample and blend without combing, and
    delaying a response by its onset gives back the measurement. */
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

/** Taps left before the start of every aligned response, so that what a response carries ahead
    of its main arrival is kept. */
inline constexpr double alignedLeadInTaps = 2.0;

/** A response's delay in samples, to a fraction of a sample: the lag at which it best matches its
    own minimum-phase version (the response with the same magnitude that starts as early as
    possible), so the delay follows the arrival of the sound's bulk rather than whichever small
    ripple first crosses a threshold. 0 for a silent response. */
double estimateDelaySamples(const double* response, std::size_t length);

/** Removes every response's onset: advances it by its delay less alignedLeadInTaps. */
AlignedHrirSet alignOnsets(const MeasuredHrirSet& measured);

} // namespace qv::hrirtables
