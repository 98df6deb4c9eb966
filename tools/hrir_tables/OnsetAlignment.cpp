#include "OnsetAlignment.h"

#include "Spectrum.h"
#include "dsp/geometry/SphericalTriangulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <set>

namespace qv::hrirtables
{

namespace
{

// Steps per sample in which the cross-correlation peak is refined.
constexpr int refinementSteps = 64;

using Spectrum = std::vector<std::complex<double>>;

// The cross-correlation of the response with its minimum-phase version at lag t (any real t), from
// their cross-spectrum: a band-limited interpolation of the correlation between samples. Both are
// real, so the negative frequencies mirror the positive ones.
double correlationAt(const Spectrum& cross, double lag)
{
    const std::size_t half = cross.size() / 2;
    const std::complex<double> step = std::polar(1.0, 2.0 * std::numbers::pi * lag / static_cast<double>(cross.size()));
    std::complex<double> phase = 1.0;
    double sum = 0.0;
    for (std::size_t k = 0; k <= half; ++k)
    {
        const double weight = k == 0 || k == half ? 1.0 : 2.0;
        sum += weight * (cross[k] * phase).real();
        phase *= step;
    }
    return sum / static_cast<double>(cross.size());
}

Spectrum crossSpectrum(const double* response, std::size_t length, std::size_t fftSize)
{
    const std::vector<double> minimumPhase = minimumPhaseOf(response, length, fftSize);
    Spectrum measured(fftSize, 0.0);
    Spectrum reference(fftSize, 0.0);
    for (std::size_t i = 0; i < length; ++i)
        measured[i] = response[i];
    // Only the first half of the minimum-phase response: the rest is its cepstral wrap-around.
    for (std::size_t i = 0; i < fftSize / 2; ++i)
        reference[i] = minimumPhase[i];
    fourierTransform(measured, false);
    fourierTransform(reference, false);
    Spectrum cross(fftSize);
    for (std::size_t k = 0; k < fftSize; ++k)
        cross[k] = measured[k] * std::conj(reference[k]);
    return cross;
}

} // namespace

double estimateDelaySamples(const double* response, std::size_t length)
{
    if (std::all_of(response, response + length, [](double v) { return v == 0.0; }))
        return 0.0;
    const std::size_t fftSize = 4 * nextPowerOfTwo(length);
    const Spectrum cross = crossSpectrum(response, length, fftSize);
    Spectrum correlation = cross;
    fourierTransform(correlation, true);

    // The whole-sample peak among the lags a response can have (0 up to its length), then the
    // fraction around it.
    std::size_t best = 0;
    for (std::size_t lag = 1; lag < length; ++lag)
        if (correlation[lag].real() > correlation[best].real())
            best = lag;
    double bestLag = static_cast<double>(best);
    double bestValue = correlationAt(cross, bestLag);
    for (int step = -refinementSteps; step <= refinementSteps; ++step)
    {
        const double lag = static_cast<double>(best) + static_cast<double>(step) / refinementSteps;
        if (const double value = correlationAt(cross, lag); value > bestValue)
        {
            bestValue = value;
            bestLag = lag;
        }
    }
    return std::max(bestLag, 0.0);
}

namespace
{

constexpr std::size_t refinementFftSize = 512;
constexpr int neighbourPasses = 4;
constexpr double coarseRadiusSamples = 4.0;
constexpr double fineRadiusSamples = 1.0;
constexpr double coarseTopHz = 4000.0;
constexpr double coarseStep = 1.0 / 8.0;
constexpr double fineStep = 1.0 / 64.0;

std::vector<std::vector<std::size_t>> neighboursOf(const MeasuredHrirSet& measured)
{
    std::vector<std::array<float, 3>> directions;
    for (std::size_t m = 0; m < measured.size(); ++m)
    {
        const double az = measured.azimuthDegrees[m] * std::numbers::pi / 180.0;
        const double el = measured.elevationDegrees[m] * std::numbers::pi / 180.0;
        directions.push_back({static_cast<float>(std::cos(az) * std::cos(el)),
                              static_cast<float>(std::sin(az) * std::cos(el)), static_cast<float>(std::sin(el))});
    }
    const dsp::SphericalTriangulation triangulation(directions);
    std::vector<std::set<std::size_t>> linked(measured.size());
    for (const auto& triangle : triangulation.getTriangles())
        for (std::size_t a : triangle)
            for (std::size_t b : triangle)
                if (a != b)
                    linked[a].insert(b);
    std::vector<std::vector<std::size_t>> neighbours;
    for (const auto& set : linked)
        neighbours.emplace_back(set.begin(), set.end());
    return neighbours;
}

// The one-sided spectra of one ear's responses, weighted by frequency so that the treble, which
// combs first when responses are misaligned, decides the fine alignment.
std::vector<Spectrum> weightedSpectra(const std::vector<double>& responses, std::size_t count, std::size_t taps,
                                      bool coarse)
{
    std::vector<Spectrum> spectra(count);
    for (std::size_t m = 0; m < count; ++m)
    {
        Spectrum s(refinementFftSize, 0.0);
        for (std::size_t i = 0; i < taps; ++i)
            s[i] = responses[m * taps + i];
        fourierTransform(s, false);
        s.resize(refinementFftSize / 2 + 1);
        for (std::size_t k = 0; k < s.size(); ++k)
        {
            const double hz = 48000.0 * static_cast<double>(k) / static_cast<double>(refinementFftSize);
            s[k] *= coarse ? (hz < coarseTopHz ? 1.0 : 0.0)
                           : static_cast<double>(k) / static_cast<double>(refinementFftSize);
        }
        spectra[m] = std::move(s);
    }
    return spectra;
}

// The phase factor of advancing by samples at bin 0, 1, 2, ...: each the previous times one step.
class AdvancePhase
{
public:
    explicit AdvancePhase(double samples)
        : step(std::polar(1.0, 2.0 * std::numbers::pi * samples / static_cast<double>(refinementFftSize)))
    {
    }
    std::complex<double> next()
    {
        const std::complex<double> current = factor;
        factor *= step;
        return current;
    }

private:
    std::complex<double> step;
    std::complex<double> factor = 1.0;
};

double alignmentScore(const Spectrum& cross, double extra)
{
    AdvancePhase phase(extra);
    double sum = 0.0;
    for (const auto& bin : cross)
        sum += (bin * phase.next()).real();
    return sum;
}

// The further advance, within the search radius, that best matches the response to the sum of
// its neighbours as they are aligned now.
double bestExtraAdvance(const std::vector<Spectrum>& spectra, const std::vector<double>& advances, std::size_t m,
                        const std::vector<std::size_t>& neighbours, double radius)
{
    Spectrum reference(spectra[m].size(), 0.0);
    for (std::size_t n : neighbours)
    {
        AdvancePhase phase(advances[n]);
        for (std::size_t k = 0; k < reference.size(); ++k)
            reference[k] += spectra[n][k] * phase.next();
    }
    Spectrum cross(spectra[m].size());
    AdvancePhase phase(advances[m]);
    for (std::size_t k = 0; k < cross.size(); ++k)
        cross[k] = spectra[m][k] * phase.next() * std::conj(reference[k]);
    double best = 0.0;
    double bestScore = alignmentScore(cross, 0.0);
    auto search = [&](double centre, double radius, double step)
    {
        for (double extra = centre - radius; extra <= centre + radius + 1e-9; extra += step)
            if (const double score = alignmentScore(cross, extra); score > bestScore)
            {
                bestScore = score;
                best = extra;
            }
    };
    search(0.0, radius, coarseStep);
    search(best, coarseStep, fineStep);
    return best;
}

// Each pass moves every response towards the alignment of its neighbours on the sphere; a few
// passes leave neighbouring responses lined up to a small fraction of a sample, which the
// per-response estimate alone does not achieve where a response has two near-equal arrivals.
void alignWithNeighbours(const std::vector<double>& responses, std::size_t taps,
                         const std::vector<std::vector<std::size_t>>& neighbours, std::vector<double>& advances)
{
    for (const bool coarse : {true, false})
    {
        const std::vector<Spectrum> spectra = weightedSpectra(responses, advances.size(), taps, coarse);
        const double radius = coarse ? coarseRadiusSamples : fineRadiusSamples;
        for (int pass = 0; pass < neighbourPasses; ++pass)
            for (std::size_t m = 0; m < advances.size(); ++m)
                if (!neighbours[m].empty())
                    advances[m] += bestExtraAdvance(spectra, advances, m, neighbours[m], radius);
    }
}

} // namespace

AlignedHrirSet alignOnsets(const MeasuredHrirSet& measured)
{
    const std::size_t taps = measured.length;
    const std::size_t count = measured.size();
    std::vector<double> leftAdvance(count), rightAdvance(count);
    for (std::size_t m = 0; m < count; ++m)
    {
        leftAdvance[m] = estimateDelaySamples(measured.left.data() + m * taps, taps) - alignedLeadInTaps;
        rightAdvance[m] = estimateDelaySamples(measured.right.data() + m * taps, taps) - alignedLeadInTaps;
    }
    const auto neighbours = neighboursOf(measured);
    alignWithNeighbours(measured.left, taps, neighbours, leftAdvance);
    alignWithNeighbours(measured.right, taps, neighbours, rightAdvance);

    AlignedHrirSet aligned;
    aligned.length = taps;
    aligned.left.resize(measured.left.size());
    aligned.right.resize(measured.right.size());
    for (std::size_t m = 0; m < count; ++m)
    {
        advanceResponse(measured.left.data() + m * taps, taps, leftAdvance[m], aligned.left.data() + m * taps);
        advanceResponse(measured.right.data() + m * taps, taps, rightAdvance[m], aligned.right.data() + m * taps);
    }
    aligned.leftOnsetSamples = std::move(leftAdvance);
    aligned.rightOnsetSamples = std::move(rightAdvance);
    return aligned;
}

} // namespace qv::hrirtables
