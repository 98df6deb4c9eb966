// One 256-sample block of all 128 early reflections of a moving source, on the calling thread
// (a pool without workers): the processor, which transforms the block once for every image,
// beside the baseline of one BinauralVirtualSourceProcessor per image, each doing all its own work.
#include "dsp/factory/Factory.h"
#include "dsp/reflections/SparseEarlyReflectionProcessor.h"
#include "dsp/threading/TaskThreadPool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
using namespace qv::dsp;

constexpr std::size_t block = 256;

// Built on first use and shared by both benchmarks, so later calls cost no construction. The
// static pointer owns it until the process ends.
IHrtfDatabase& database()
{
    static const std::unique_ptr<IHrtfDatabase> hrtf = getDspFactory().createHrtfDatabase(HrtfDatasetKind::TimeAligned);
    return *hrtf;
}

// The fixed seed gives both benchmarks the same input block.
std::vector<float> noise()
{
    std::mt19937 generator(11);
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    std::vector<float> samples(block);
    for (float& sample : samples)
        sample = distribution(generator);
    return samples;
}

void BM_EarlyReflectionsBlock(benchmark::State& state)
{
    SparseEarlyReflectionProcessor processor(database(), getDspFactory(), std::make_unique<TaskThreadPool>(0));
    processor.setDoppler(1.0f);
    std::vector<float> input = noise();
    float azimuth = 0.0f;
    for (auto _ : state)
    {
        // The source moves before every block, so no block repeats the position of the one before.
        // Distance stays between 1 and 3, and one full swing takes about 1257 blocks (2 pi /
        // 0.005).
        processor.setAzimuth(azimuth += 0.5f);
        processor.setDistance(2.0f + std::sin(azimuth * 0.01f));
        benchmark::DoNotOptimize(processor.process(makeMonoView(input.data(), block)).channels[0][0]);
    }
}
BENCHMARK(BM_EarlyReflectionsBlock)->Unit(benchmark::kMicrosecond);

// Baseline: the same 128 taps through separate binaural virtual sources, summed.
void BM_Baseline_SeparateVirtualSourcesBlock(benchmark::State& state)
{
    // Runs only to supply the tap positions; its audio is dropped.
    SparseEarlyReflectionProcessor taps(database(), getDspFactory(), std::make_unique<TaskThreadPool>(0));
    std::vector<std::unique_ptr<IBinauralVirtualSourceProcessor>> images;
    // One source for each possible tap index, made before the loop so that construction is not
    // timed. Each keeps its own state from block to block.
    for (std::size_t i = 0; i < kImageSourceCount; ++i)
    {
        images.push_back(getDspFactory().createBinauralVirtualSourceProcessor(database()));
        // The same Doppler setting as the processor in the benchmark above, so both do comparable
        // work.
        images.back()->setDoppler(1.0f);
    }
    std::vector<float> input = noise(), left(block), right(block);
    float azimuth = 0.0f;
    for (auto _ : state)
    {
        // Moving the source and working out its taps is left out of the time. The motion matches
        // the benchmark above step for step.
        state.PauseTiming();
        taps.setAzimuth(azimuth += 0.5f);
        taps.setDistance(2.0f + std::sin(azimuth * 0.01f));
        taps.process(makeMonoView(input.data(), block));
        state.ResumeTiming();
        // The images are added into these buffers, so they must start each block at zero or
        // earlier blocks would remain in the sum.
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        for (const ReflectionTap& tap : taps.getActiveTaps())
        {
            // Chosen by the tap's index, not by its place in the list, so an image keeps the same
            // source when the set of active taps changes. The index must stay below
            // kImageSourceCount.
            IBinauralVirtualSourceProcessor& image = *images[tap.index];
            // Placed before process, so this block is already rendered for the new position.
            placeAtTap(image, tap);
            const BufferView ears = image.process(makeMonoView(input.data(), block));
            for (std::size_t i = 0; i < block; ++i)
            {
                // Channel 0 is summed into left and channel 1 into right.
                left[i] += ears.channels[0][i];
                right[i] += ears.channels[1][i];
            }
        }
        benchmark::DoNotOptimize(left.data());
    }
}
BENCHMARK(BM_Baseline_SeparateVirtualSourcesBlock)->Unit(benchmark::kMicrosecond);

} // namespace
