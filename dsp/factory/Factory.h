/*
 * Declares the concrete factory that implements the whole creation interface, and the function
 * that gives access to a shared instance of it. Code that only creates processors can hold an
 * IFactory reference and leave this header to whoever supplies the factory. A new kind of
 * processor needs a pure virtual method in IFactory, its override here and a definition in the
 * source file; without the override this class turns abstract and the shared instance no longer
 * compiles.
 */
#pragma once

#include "dsp/factory/IFactory.h"

namespace qv::dsp
{

/** The one implementation of IFactory: builds each processor complete, with its buffers sized
    for the block size it is given. Holds no state. */
class Factory final : public IFactory
{
public:
    std::unique_ptr<IFFTConvolutionProcessor> createFFTConvolutionProcessor(std::size_t blockSize) override;
    // hrtf may be null for an uncoloured tail; otherwise it is borrowed, and the caller keeps it
    // alive longer than the generator.
    std::unique_ptr<IReverbTailIRGenerator> createReverbTailIRGenerator(std::size_t channelCount, float sampleRate,
                                                                        IHrtfDatabase* hrtf) override;
    std::unique_ptr<IReverbTailOnsetEstimator> createReverbTailOnsetEstimator() override;
    std::unique_ptr<IReverbTailStartLevelEstimator> createReverbTailStartLevelEstimator() override;
    // Expensive, because an HRTF database is built along with the tail; call it during setup, not
    // from an audio callback.
    std::unique_ptr<IReverbTailProcessor> createReverbTailProcessor(std::size_t channelCount, std::size_t blockSize,
                                                                    float sampleRate) override;
    std::unique_ptr<IDiffuseFieldEqualizer> createDiffuseFieldEqualizer(IHrtfDatabase& hrtf,
                                                                        std::size_t fftSize) override;
    std::unique_ptr<IProcessor> createHannWindowProcessor() override;
    // Each call repeats the costly construction, so keep the result and lend it to the processors
    // that take a database reference.
    std::unique_ptr<IHrtfDatabase> createHrtfDatabase(HrtfDatasetKind kind) override;
    // The result brings worker threads of its own, so several of these processors multiply the
    // thread count. Destroy the processor before the database.
    std::unique_ptr<ISparseEarlyReflectionProcessor> createSparseEarlyReflectionProcessor(IHrtfDatabase& hrtf) override;
    std::unique_ptr<IVirtualSourceProcessor> createVirtualSourceProcessor(std::size_t blockSize) override;
    std::unique_ptr<IBinauralVirtualSourceProcessor> createBinauralVirtualSourceProcessor(IHrtfDatabase& hrtf) override;
    std::unique_ptr<IVelvetNoiseProcessor> createVelvetNoiseProcessor(float sampleRate) override;
    std::unique_ptr<IRT60> createRT60(float sampleRate) override;
    std::unique_ptr<IBiquadFilterProcessor> createBiquadFilterProcessor(BiquadFilterType type, float sampleRate,
                                                                        std::size_t blockSize) override;
    // A maximumDelay given in milliseconds converts by itself, as 20 ms to 0.02 s, which is 960
    // samples at 48000 Hz.
    std::unique_ptr<IDelayLineProcessor> createDelayLineProcessor(float sampleRate,
                                                                  std::chrono::duration<double> maximumDelay) override;
    std::unique_ptr<ILowPassProcessor> createLowPassProcessor(float sampleRate, std::size_t blockSize) override;
    std::unique_ptr<INearFieldFilterProcessor> createNearFieldFilterProcessor(float sampleRate,
                                                                              std::size_t blockSize) override;
    std::unique_ptr<ILinkwitzRileyFilterProcessor> createLinkwitzRileyFilterProcessor(float sampleRate) override;
    std::unique_ptr<IFilterBankProcessor> createFilterBankProcessor(std::size_t bandCount, float sampleRate,
                                                                    std::size_t blockSize) override;
    std::unique_ptr<IInterpolationProcessor> createInterpolationProcessor(std::size_t blockSize) override;
    std::unique_ptr<ITriangleInterpolationProcessor> createTriangleInterpolationProcessor(std::size_t length) override;
    // The directions are x, y, z vectors of length 1, not angles.
    std::unique_ptr<ISphericalTriangulation>
        createSphericalTriangulation(const std::vector<std::array<float, 3>>& directions) override;
    // Each call starts a separate pool; the returned pointer is its sole owner.
    std::unique_ptr<ITaskThreadPool> createTaskThreadPool() override;
    std::unique_ptr<ISmoothConvolutionProcessor> createSmoothConvolutionProcessor(std::size_t blockSize) override;
    // maxSize is the length of one result, blockSize the step between results.
    std::unique_ptr<IOverlapAndAddProcessor> createOverlapAndAddProcessor(std::size_t blockSize,
                                                                          std::size_t maxSize) override;
    std::unique_ptr<IPhasorProcessor> createPhasorProcessor(std::size_t blockSize) override;
    std::unique_ptr<IHoldProcessor> createHoldProcessor(std::size_t blockSize) override;
    // timeout is counted in samples, so it must be derived from the sample rate: half a second at
    // 48000 Hz is 24000. Zero throws.
    std::unique_ptr<IZeroXProcessor> createZeroXProcessor(std::size_t timeout, std::size_t blockSize) override;
    std::unique_ptr<IAdditiveProcessor> createAdditiveProcessor(std::size_t blockSize) override;
    std::unique_ptr<IWaveInterpolatorProcessor> createWaveInterpolatorProcessor(std::size_t blockSize) override;
    std::unique_ptr<IXFaderProcessor> createXFaderProcessor(float position, std::size_t blockSize) override;
};

/** The process-wide factory, created on first use (thread-safe) and destroyed at process exit. */
Factory& getDspFactory();

} // namespace qv::dsp
