#include "dsp/factory/Factory.h"
#include "dsp/geometry/SphericalTriangulation.h"
#include "dsp/hrtf/HrtfDatabase.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{

using qv::dsp::Factory;
using qv::dsp::HrtfDatabase;
using qv::dsp::HrtfDataset;
using qv::dsp::HrtfDatasetKind;

std::vector<std::array<float, 3>> datasetDirections()
{
    const HrtfDataset set = HrtfDataset::compiledIn(HrtfDatasetKind::TimeAligned);
    std::vector<std::array<float, 3>> directions(HrtfDataset::directionCount);
    for (std::size_t i = 0; i < directions.size(); ++i)
    {
        const float az = set.data[i] * 3.1415927f / 180.0f;
        const float el = set.data[HrtfDataset::directionCount + i] * 3.1415927f / 180.0f;
        directions[i] = {std::cos(az) * std::cos(el), std::sin(az) * std::cos(el), std::sin(el)};
    }
    return directions;
}

HrtfDatabase& sharedDatabase()
{
    static Factory factory;
    static HrtfDatabase database(48000.0, HrtfDatasetKind::TimeAligned, factory);
    return database;
}

// A database after the first of the process: the column copy and the scratch records. The hull
// over the 8802 directions is built once per process and shared; the next benchmark builds it.
void BM_HrtfDatabaseConstruction(benchmark::State& state)
{
    Factory factory;
    for (auto _ : state)
    {
        HrtfDatabase database(48000.0, HrtfDatasetKind::TimeAligned, factory);
        benchmark::DoNotOptimize(&database);
    }
}
BENCHMARK(BM_HrtfDatabaseConstruction)->Unit(benchmark::kMicrosecond);

// Part of the construction: the hull alone.
void BM_SphericalTriangulationOverDatasetDirections(benchmark::State& state)
{
    const auto directions = datasetDirections();
    for (auto _ : state)
    {
        qv::dsp::SphericalTriangulation triangulation(directions);
        benchmark::DoNotOptimize(triangulation.getTriangles().data());
    }
}
BENCHMARK(BM_SphericalTriangulationOverDatasetDirections)->Unit(benchmark::kMillisecond);

// Baseline for construction: what any database must do without a hull (copy the columns, make
// the unit vectors).
void BM_Baseline_ColumnsAndDirectionsOnly(benchmark::State& state)
{
    for (auto _ : state)
    {
        const HrtfDataset set = HrtfDataset::compiledIn(HrtfDatasetKind::TimeAligned);
        std::vector<float> columns(set.data, set.data + 3 * HrtfDataset::directionCount);
        auto directions = datasetDirections();
        benchmark::DoNotOptimize(columns.data());
        benchmark::DoNotOptimize(directions.data());
    }
}
BENCHMARK(BM_Baseline_ColumnsAndDirectionsOnly)->Unit(benchmark::kMillisecond);

void BM_HrtfLookup(benchmark::State& state)
{
    HrtfDatabase& database = sharedDatabase();
    float azimuth = 0.0f;
    for (auto _ : state)
    {
        azimuth += 7.3f;
        benchmark::DoNotOptimize(database.lookup(azimuth, std::fmod(azimuth, 170.0f) - 85.0f));
    }
}
BENCHMARK(BM_HrtfLookup);

// A source moving half a degree per block, as in a render: neighbouring lookups share most of
// their responses in the cache.
void BM_HrtfLookupMovingSource(benchmark::State& state)
{
    HrtfDatabase& database = sharedDatabase();
    float azimuth = 0.0f;
    for (auto _ : state)
    {
        azimuth += 0.5f;
        benchmark::DoNotOptimize(database.lookup(azimuth, 10.0f));
    }
}
BENCHMARK(BM_HrtfLookupMovingSource);

// Baseline for a lookup: the nearest measured direction by a plain scan, copied out without any
// blending (the least a lookup can do).
void BM_Baseline_NearestDirectionCopy(benchmark::State& state)
{
    const auto directions = datasetDirections();
    const HrtfDataset set = HrtfDataset::compiledIn(HrtfDatasetKind::TimeAligned);
    const float* left = set.data + 3 * HrtfDataset::directionCount;
    const float* right = left + HrtfDataset::directionCount * HrtfDataset::hrirLength;
    std::vector<float> outLeft(HrtfDataset::hrirLength), outRight(HrtfDataset::hrirLength);
    float azimuth = 0.0f;
    for (auto _ : state)
    {
        azimuth += 7.3f;
        const float a = -azimuth * 3.1415927f / 180.0f;
        const float e = (std::fmod(azimuth, 170.0f) - 85.0f) * 3.1415927f / 180.0f;
        const float d[3] = {std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e)};
        std::size_t best = 0;
        float bestDot = -2.0f;
        for (std::size_t i = 0; i < directions.size(); ++i)
            if (const float dot = directions[i][0] * d[0] + directions[i][1] * d[1] + directions[i][2] * d[2];
                dot > bestDot)
            {
                bestDot = dot;
                best = i;
            }
        std::memcpy(outLeft.data(), left + best * HrtfDataset::hrirLength, HrtfDataset::hrirLength * sizeof(float));
        std::memcpy(outRight.data(), right + best * HrtfDataset::hrirLength, HrtfDataset::hrirLength * sizeof(float));
        benchmark::DoNotOptimize(outLeft.data());
        benchmark::DoNotOptimize(outRight.data());
    }
}
BENCHMARK(BM_Baseline_NearestDirectionCopy);

// One query of the triangulation over the dataset's directions, and its baseline: the plain
// search (every vertex, then the fan, then every triangle) that it must agree with.
template <bool plain>
void findTriangles(benchmark::State& state)
{
    static const qv::dsp::SphericalTriangulation triangulation(datasetDirections());
    float azimuth = 0.0f;
    for (auto _ : state)
    {
        azimuth += 7.3f;
        const float a = -azimuth * 3.1415927f / 180.0f;
        const float e = (std::fmod(azimuth, 170.0f) - 85.0f) * 3.1415927f / 180.0f;
        const float d[3] = {std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e)};
        benchmark::DoNotOptimize(plain ? triangulation.findTriangleByFullScan(d) : triangulation.findTriangle(d));
    }
}

void BM_SphericalTriangulationFindTriangle(benchmark::State& state)
{
    findTriangles<false>(state);
}
BENCHMARK(BM_SphericalTriangulationFindTriangle);

void BM_Baseline_FindTriangleByFullScan(benchmark::State& state)
{
    findTriangles<true>(state);
}
BENCHMARK(BM_Baseline_FindTriangleByFullScan);

void BM_HrtfDiffuseFieldResponse257(benchmark::State& state)
{
    const HrtfDatabase& database = sharedDatabase();
    for (auto _ : state)
        benchmark::DoNotOptimize(database.getDiffuseFieldResponse(257));
}
BENCHMARK(BM_HrtfDiffuseFieldResponse257)->Unit(benchmark::kMillisecond);

// Baseline for the diffuse-field response: one pass over both HRIR blocks summing squares (the
// memory traffic any power average needs, without the transforms).
void BM_Baseline_SumOfSquaresOverAllResponses(benchmark::State& state)
{
    const HrtfDataset set = HrtfDataset::compiledIn(HrtfDatasetKind::TimeAligned);
    const float* samples = set.data + 3 * HrtfDataset::directionCount;
    const std::size_t count = 2 * HrtfDataset::directionCount * HrtfDataset::hrirLength;
    for (auto _ : state)
    {
        double sum = 0.0;
        for (std::size_t i = 0; i < count; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Baseline_SumOfSquaresOverAllResponses)->Unit(benchmark::kMillisecond);

} // namespace
