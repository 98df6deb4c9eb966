/*
 * Turns each creation request into one new heap object of the concrete class, handed back through
 * its interface so that callers need only the interface headers. Classes that build parts of their
 * own receive this factory as the last constructor argument and request those parts through it;
 * the others get only their settings. The factory keeps no pointer to what it makes, so ownership
 * passes wholly to the caller. Arguments are forwarded unchecked, which leaves range checks and
 * exceptions to the constructors.
 */
#include "dsp/factory/Factory.h"

#include "dsp/convolution/FFTConvolutionProcessor.h"
#include "dsp/convolution/HannWindowProcessor.h"
#include "dsp/convolution/OverlapAndAddProcessor.h"
#include "dsp/convolution/SmoothConvolutionProcessor.h"
#include "dsp/filters/BiquadFilterProcessor.h"
#include "dsp/filters/DelayLineProcessor.h"
#include "dsp/filters/FilterBankProcessor.h"
#include "dsp/filters/LinkwitzRileyFilterProcessor.h"
#include "dsp/filters/LowPassProcessor.h"
#include "dsp/generators/AdditiveProcessor.h"
#include "dsp/generators/HoldProcessor.h"
#include "dsp/generators/PhasorProcessor.h"
#include "dsp/generators/ZeroXProcessor.h"
#include "dsp/geometry/SphericalTriangulation.h"
#include "dsp/hrtf/DiffuseFieldEqualizer.h"
#include "dsp/hrtf/HrtfDatabase.h"
#include "dsp/hrtf/NearFieldFilterProcessor.h"
#include "dsp/interpolation/InterpolationProcessor.h"
#include "dsp/interpolation/TriangleInterpolationProcessor.h"
#include "dsp/interpolation/WaveInterpolatorProcessor.h"
#include "dsp/interpolation/XFaderProcessor.h"
#include "dsp/reflections/SparseEarlyReflectionProcessor.h"
#include "dsp/reverb/RT60.h"
#include "dsp/reverb/ReverbTailIRGenerator.h"
#include "dsp/reverb/ReverbTailOnsetEstimator.h"
#include "dsp/reverb/ReverbTailProcessor.h"
#include "dsp/reverb/ReverbTailStartLevelEstimator.h"
#include "dsp/reverb/VelvetNoiseProcessor.h"
#include "dsp/sources/BinauralVirtualSourceProcessor.h"
#include "dsp/sources/VirtualSourceProcessor.h"
#include "dsp/threading/TaskThreadPool.h"

namespace qv::dsp
{

std::unique_ptr<IFFTConvolutionProcessor> Factory::createFFTConvolutionProcessor(std::size_t blockSize)
{
    return std::make_unique<FFTConvolutionProcessor>(blockSize);
}

// The database travels as a pointer here, unlike in the other methods that take one, because null
// is a valid choice meaning no colouring. The generator receives the bare pointer, so ownership
// stays with the caller.
std::unique_ptr<IReverbTailIRGenerator> Factory::createReverbTailIRGenerator(std::size_t channelCount, float sampleRate,
                                                                             IHrtfDatabase* hrtf)
{
    return std::make_unique<ReverbTailIRGenerator>(channelCount, sampleRate, hrtf, *this);
}

std::unique_ptr<IReverbTailOnsetEstimator> Factory::createReverbTailOnsetEstimator()
{
    return std::make_unique<ReverbTailOnsetEstimator>();
}

std::unique_ptr<IReverbTailStartLevelEstimator> Factory::createReverbTailStartLevelEstimator()
{
    return std::make_unique<ReverbTailStartLevelEstimator>();
}

// No database is passed in, since the tail builds its own through the factory argument. A channel
// count outside 1 to 16 is rejected by the constructor, and its exception passes through
// make_unique, which frees the storage first.
std::unique_ptr<IReverbTailProcessor> Factory::createReverbTailProcessor(std::size_t channelCount,
                                                                         std::size_t blockSize, float sampleRate)
{
    return std::make_unique<ReverbTailProcessor>(channelCount, blockSize, sampleRate, *this);
}

// The reference makes the database mandatory, and the caller goes on owning it.
std::unique_ptr<IDiffuseFieldEqualizer> Factory::createDiffuseFieldEqualizer(IHrtfDatabase& hrtf, std::size_t fftSize)
{
    return std::make_unique<DiffuseFieldEqualizer>(hrtf, fftSize, *this);
}

std::unique_ptr<IProcessor> Factory::createHannWindowProcessor()
{
    return std::make_unique<HannWindowProcessor>();
}

// The rate is fixed here at 48000 Hz and the caller picks just the dataset kind. Each call builds
// a fresh database, so code that needs the same set in several places should create one and pass
// it around by reference.
std::unique_ptr<IHrtfDatabase> Factory::createHrtfDatabase(HrtfDatasetKind kind)
{
    return std::make_unique<HrtfDatabase>(48000.0, kind, *this);
}

std::unique_ptr<ISparseEarlyReflectionProcessor> Factory::createSparseEarlyReflectionProcessor(IHrtfDatabase& hrtf)
{
    return std::make_unique<SparseEarlyReflectionProcessor>(hrtf, *this);
}

std::unique_ptr<IVirtualSourceProcessor> Factory::createVirtualSourceProcessor(std::size_t blockSize)
{
    return std::make_unique<VirtualSourceProcessor>(blockSize, *this);
}

// The caller keeps ownership of the database and must destroy the source first. No block size is
// taken here, unlike for the single-ear source above.
std::unique_ptr<IBinauralVirtualSourceProcessor> Factory::createBinauralVirtualSourceProcessor(IHrtfDatabase& hrtf)
{
    return std::make_unique<BinauralVirtualSourceProcessor>(hrtf, *this);
}

std::unique_ptr<IVelvetNoiseProcessor> Factory::createVelvetNoiseProcessor(float sampleRate)
{
    return std::make_unique<VelvetNoiseProcessor>(sampleRate);
}

std::unique_ptr<IRT60> Factory::createRT60(float sampleRate)
{
    return std::make_unique<RT60>(sampleRate);
}

std::unique_ptr<IBiquadFilterProcessor> Factory::createBiquadFilterProcessor(BiquadFilterType type, float sampleRate,
                                                                             std::size_t blockSize)
{
    return std::make_unique<BiquadFilterProcessor>(type, sampleRate, blockSize);
}

// The delay is a floating-point count of seconds, and whole-number chrono durations convert to it
// implicitly: 250 ms arrives as 0.25, which at 48000 Hz is 12000 samples of history.
std::unique_ptr<IDelayLineProcessor> Factory::createDelayLineProcessor(float sampleRate,
                                                                       std::chrono::duration<double> maximumDelay)
{
    return std::make_unique<DelayLineProcessor>(sampleRate, maximumDelay);
}

std::unique_ptr<ILowPassProcessor> Factory::createLowPassProcessor(float sampleRate, std::size_t blockSize)
{
    return std::make_unique<LowPassProcessor>(sampleRate, blockSize);
}

std::unique_ptr<INearFieldFilterProcessor> Factory::createNearFieldFilterProcessor(float sampleRate,
                                                                                   std::size_t blockSize)
{
    return std::make_unique<NearFieldFilterProcessor>(sampleRate, blockSize, *this);
}

std::unique_ptr<ILinkwitzRileyFilterProcessor> Factory::createLinkwitzRileyFilterProcessor(float sampleRate)
{
    return std::make_unique<LinkwitzRileyFilterProcessor>(sampleRate, *this);
}

// The band count comes first and the block size last; both are std::size_t, so a call that swaps
// them still compiles.
std::unique_ptr<IFilterBankProcessor> Factory::createFilterBankProcessor(std::size_t bandCount, float sampleRate,
                                                                         std::size_t blockSize)
{
    return std::make_unique<FilterBankProcessor>(bandCount, sampleRate, blockSize, *this);
}

std::unique_ptr<IInterpolationProcessor> Factory::createInterpolationProcessor(std::size_t blockSize)
{
    return std::make_unique<InterpolationProcessor>(blockSize);
}

std::unique_ptr<ITriangleInterpolationProcessor> Factory::createTriangleInterpolationProcessor(std::size_t length)
{
    return std::make_unique<TriangleInterpolationProcessor>(length);
}

std::unique_ptr<ISphericalTriangulation>
    Factory::createSphericalTriangulation(const std::vector<std::array<float, 3>>& directions)
{
    return std::make_unique<SphericalTriangulation>(directions);
}

// The worker count is read anew on each call, and each pool starts threads of its own. With 8
// hardware threads a pool gets 7 workers, so two pools together hold 14; share one where the work
// allows it.
std::unique_ptr<ITaskThreadPool> Factory::createTaskThreadPool()
{
    return std::make_unique<TaskThreadPool>(defaultWorkerCount());
}

std::unique_ptr<ISmoothConvolutionProcessor> Factory::createSmoothConvolutionProcessor(std::size_t blockSize)
{
    return std::make_unique<SmoothConvolutionProcessor>(blockSize, *this);
}

// blockSize is the distance between the starts of successive results and maxSize their length.
// With 256 and 1024, up to four results overlap at any sample. Both have the same type, so the
// order of the arguments matters.
std::unique_ptr<IOverlapAndAddProcessor> Factory::createOverlapAndAddProcessor(std::size_t blockSize,
                                                                               std::size_t maxSize)
{
    return std::make_unique<OverlapAndAddProcessor>(blockSize, maxSize);
}

std::unique_ptr<IPhasorProcessor> Factory::createPhasorProcessor(std::size_t blockSize)
{
    return std::make_unique<PhasorProcessor>(blockSize);
}

std::unique_ptr<IHoldProcessor> Factory::createHoldProcessor(std::size_t blockSize)
{
    return std::make_unique<HoldProcessor>(blockSize);
}

// The timeout comes before the block size, and both are sample counts of one type, so the compiler
// cannot catch a swap.
std::unique_ptr<IZeroXProcessor> Factory::createZeroXProcessor(std::size_t timeout, std::size_t blockSize)
{
    return std::make_unique<ZeroXProcessor>(timeout, blockSize);
}

std::unique_ptr<IAdditiveProcessor> Factory::createAdditiveProcessor(std::size_t blockSize)
{
    return std::make_unique<AdditiveProcessor>(blockSize);
}

std::unique_ptr<IWaveInterpolatorProcessor> Factory::createWaveInterpolatorProcessor(std::size_t blockSize)
{
    return std::make_unique<WaveInterpolatorProcessor>(blockSize);
}

// The position is a float and the block size an integer, but each converts implicitly to the
// other, so swapped arguments would still compile.
std::unique_ptr<IXFaderProcessor> Factory::createXFaderProcessor(float position, std::size_t blockSize)
{
    return std::make_unique<XFaderProcessor>(position, blockSize);
}

// Every caller gets a reference to the same object and must not delete it.
Factory& getDspFactory()
{
    // A static object whose constructor calls this function finishes its construction after the
    // factory, so it is destroyed before it and may still use the factory in its destructor.
    static Factory factory;
    return factory;
}

} // namespace qv::dsp
