#include "OnsetAlignment.h"

#include <algorithm>
#include <cmath>

namespace qv::hrirtables
{

namespace
{

constexpr double onsetThreshold = 0.1;
constexpr std::size_t leadInTaps = 1;

void advance(const double* source, std::size_t length, std::size_t shift, double* target)
{
    for (std::size_t i = 0; i < length; ++i)
        target[i] = i + shift < length ? source[i + shift] : 0.0;
}

} // namespace

std::size_t detectOnsetSamples(const double* response, std::size_t length)
{
    double peak = 0.0;
    for (std::size_t i = 0; i < length; ++i)
        peak = std::max(peak, std::abs(response[i]));
    if (peak <= 0.0)
        return 0;
    for (std::size_t i = 0; i < length; ++i)
        if (std::abs(response[i]) >= onsetThreshold * peak)
            return i > leadInTaps ? i - leadInTaps : 0;
    return 0;
}

AlignedHrirSet alignOnsets(const MeasuredHrirSet& measured)
{
    const std::size_t taps = measured.length;
    AlignedHrirSet aligned;
    aligned.length = taps;
    aligned.left.resize(measured.left.size());
    aligned.right.resize(measured.right.size());
    aligned.leftOnsetSamples.resize(measured.size());
    aligned.rightOnsetSamples.resize(measured.size());
    for (std::size_t m = 0; m < measured.size(); ++m)
    {
        const double* left = measured.left.data() + m * taps;
        const double* right = measured.right.data() + m * taps;
        const std::size_t leftShift = detectOnsetSamples(left, taps);
        const std::size_t rightShift = detectOnsetSamples(right, taps);
        advance(left, taps, leftShift, aligned.left.data() + m * taps);
        advance(right, taps, rightShift, aligned.right.data() + m * taps);
        aligned.leftOnsetSamples[m] = static_cast<double>(leftShift);
        aligned.rightOnsetSamples[m] = static_cast<double>(rightShift);
    }
    return aligned;
}

} // namespace qv::hrirtables
