#pragma once

#include "dsp/convolution/IFFTConvolutionProcessor.h"
#include "dsp/convolution/IOverlapAndAddProcessor.h"
#include "dsp/convolution/ISmoothConvolutionProcessor.h"
#include "dsp/filters/BiquadFilterType.h"
#include "dsp/filters/IBiquadFilterProcessor.h"
#include "dsp/filters/IDelayLineProcessor.h"
#include "dsp/filters/IFilterBankProcessor.h"
#include "dsp/filters/ILinkwitzRileyFilterProcessor.h"
#include "dsp/filters/ILowPassProcessor.h"
#include "dsp/generators/IAdditiveProcessor.h"
#include "dsp/generators/IHoldProcessor.h"
#include "dsp/generators/IPhasorProcessor.h"
#include "dsp/generators/IZeroXProcessor.h"
#include "dsp/geometry/ISphericalTriangulation.h"
#include "dsp/hrtf/HrtfDatasetKind.h"
#include "dsp/hrtf/IDiffuseFieldEqualizer.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/hrtf/INearFieldFilterProcessor.h"
#include "dsp/interpolation/IInterpolationProcessor.h"
#include "dsp/interpolation/ITriangleInterpolationProcessor.h"
#include "dsp/interpolation/IWaveInterpolatorProcessor.h"
#include "dsp/interpolation/IXFaderProcessor.h"
#include "dsp/processing/IProcessor.h"
#include "dsp/reflections/ISparseEarlyReflectionProcessor.h"
#include "dsp/reverb/IRT60.h"
#include "dsp/reverb/IReverbTailIRGenerator.h"
#include "dsp/reverb/IReverbTailOnsetEstimator.h"
#include "dsp/reverb/IReverbTailProcessor.h"
#include "dsp/reverb/IReverbTailStartLevelEstimator.h"
#include "dsp/reverb/IVelvetNoiseProcessor.h"
#include "dsp/sources/IBinauralVirtualSourceProcessor.h"
#include "dsp/sources/IVirtualSourceProcessor.h"
#include "dsp/threading/ITaskThreadPool.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

namespace qv::dsp
{

/** Creates every processor of the DSP library. Stateless: a temporary instance on the stack
    behaves exactly like the process-wide one from getDspFactory. Classes that build
    sub-processors take a factory in their constructor and use it only there. */
class IFactory
{
public:
    virtual ~IFactory() = default;

    /** A partitioned FFT convolution for blocks of blockSize samples, with FFTs planned here. */
    virtual std::unique_ptr<IFFTConvolutionProcessor> createFFTConvolutionProcessor(std::size_t blockSize) = 0;
    /** A late-reverb response generator for channelCount channels, coloured by hrtf's diffuse field
        (uncoloured when hrtf is null; the database must outlive the generator). */
    virtual std::unique_ptr<IReverbTailIRGenerator>
        createReverbTailIRGenerator(std::size_t channelCount, float sampleRate, IHrtfDatabase* hrtf) = 0;
    /** The reverb tail's pre-delay estimate for a 10 x 10 x 3 m room until told otherwise. */
    virtual std::unique_ptr<IReverbTailOnsetEstimator> createReverbTailOnsetEstimator() = 0;
    /** The reverb tail's start-level estimate for a 10 x 10 x 3 m room with absorption 0.2. */
    virtual std::unique_ptr<IReverbTailStartLevelEstimator> createReverbTailStartLevelEstimator() = 0;
    /** A self-regenerating reverb tail of 1 to 16 channels for blocks of blockSize frames
        (expensive: builds its own HRTF database). Throws DspException for other channel counts. */
    virtual std::unique_ptr<IReverbTailProcessor>
        createReverbTailProcessor(std::size_t channelCount, std::size_t blockSize, float sampleRate) = 0;
    /** The FIR filter of the set's diffuse-field colouring, fftSize taps. */
    virtual std::unique_ptr<IDiffuseFieldEqualizer> createDiffuseFieldEqualizer(IHrtfDatabase& hrtf,
                                                                                std::size_t fftSize) = 0;
    /** A HannWindowProcessor, for windows of any length. */
    virtual std::unique_ptr<IProcessor> createHannWindowProcessor() = 0;
    /** The compiled-in HRIR set of that kind at 48000 Hz (expensive: builds a hull over 8802
        directions). Throws HrtfDatasetSizeMismatchException for a damaged set. */
    virtual std::unique_ptr<IHrtfDatabase> createHrtfDatabase(HrtfDatasetKind kind) = 0;
    /** The 128 image-source reflections of a shoebox room on hrtf (which must outlive it), with
        a task pool of defaultWorkerCount() workers of its own. */
    virtual std::unique_ptr<ISparseEarlyReflectionProcessor>
        createSparseEarlyReflectionProcessor(IHrtfDatabase& hrtf) = 0;
    /** One ear of a virtual source for responses (and blocks) of blockSize taps, at least 2. */
    virtual std::unique_ptr<IVirtualSourceProcessor> createVirtualSourceProcessor(std::size_t blockSize) = 0;
    /** Both ears of a virtual source looking up its responses in hrtf, which must outlive it. */
    virtual std::unique_ptr<IBinauralVirtualSourceProcessor>
        createBinauralVirtualSourceProcessor(IHrtfDatabase& hrtf) = 0;
    /** A velvet-noise generator at that rate, seeded from the platform's random device. */
    virtual std::unique_ptr<IVelvetNoiseProcessor> createVelvetNoiseProcessor(float sampleRate) = 0;
    /** An exponential decay envelope at that rate, silencing until given a decay time. */
    virtual std::unique_ptr<IRT60> createRT60(float sampleRate) = 0;
    /** A biquad of that shape (an unknown shape passes the signal through). */
    virtual std::unique_ptr<IBiquadFilterProcessor> createBiquadFilterProcessor(BiquadFilterType type, float sampleRate,
                                                                                std::size_t blockSize) = 0;
    /** A cubic-interpolating delay line holding up to maximumDelay of history at that rate. */
    virtual std::unique_ptr<IDelayLineProcessor>
        createDelayLineProcessor(float sampleRate, std::chrono::duration<double> maximumDelay) = 0;
    /** A memoryless-per-call low-pass for filtering impulse responses. */
    virtual std::unique_ptr<ILowPassProcessor> createLowPassProcessor(float sampleRate, std::size_t blockSize) = 0;
    /** The 700 Hz near-field low shelf. */
    virtual std::unique_ptr<INearFieldFilterProcessor> createNearFieldFilterProcessor(float sampleRate,
                                                                                      std::size_t blockSize) = 0;
    /** A two-way fourth-order crossover at 1000 Hz. */
    virtual std::unique_ptr<ILinkwitzRileyFilterProcessor> createLinkwitzRileyFilterProcessor(float sampleRate) = 0;
    /** An octave band splitter of 1 to 16 bands; throws DspException for other counts. */
    virtual std::unique_ptr<IFilterBankProcessor> createFilterBankProcessor(std::size_t bandCount, float sampleRate,
                                                                            std::size_t blockSize) = 0;
    /** A two-channel linear blend for blocks of exactly blockSize frames. */
    virtual std::unique_ptr<IInterpolationProcessor> createInterpolationProcessor(std::size_t blockSize) = 0;
    /** A three-channel weighted sum for blocks of exactly length frames. */
    virtual std::unique_ptr<ITriangleInterpolationProcessor>
        createTriangleInterpolationProcessor(std::size_t length) = 0;
    /** A triangulation of the sphere over the given unit direction vectors (x, y, z). */
    virtual std::unique_ptr<ISphericalTriangulation>
        createSphericalTriangulation(const std::vector<std::array<float, 3>>& directions) = 0;
    /** A pool of defaultWorkerCount() worker threads (one fewer than the hardware threads, at least one). */
    virtual std::unique_ptr<ITaskThreadPool> createTaskThreadPool() = 0;
    /** A gliding-response direct convolution for blocks of blockSize frames (at least 2). */
    virtual std::unique_ptr<ISmoothConvolutionProcessor> createSmoothConvolutionProcessor(std::size_t blockSize) = 0;
    /** An overlap-add of maxSize-frame results that start blockSize frames apart. */
    virtual std::unique_ptr<IOverlapAndAddProcessor> createOverlapAndAddProcessor(std::size_t blockSize,
                                                                                  std::size_t maxSize) = 0;
    /** A phasor that replays input intervals as ramps; blockSize pre-sizes its output. */
    virtual std::unique_ptr<IPhasorProcessor> createPhasorProcessor(std::size_t blockSize) = 0;
    /** A level hold over input intervals; blockSize pre-sizes its output. */
    virtual std::unique_ptr<IHoldProcessor> createHoldProcessor(std::size_t blockSize) = 0;
    /** A zero-crossing detector that outputs -1 after timeout samples without a reported crossing
        (timeout 0 throws DspException). */
    virtual std::unique_ptr<IZeroXProcessor> createZeroXProcessor(std::size_t timeout, std::size_t blockSize) = 0;
    /** A five-harmonic oscillator read by a phase input. */
    virtual std::unique_ptr<IAdditiveProcessor> createAdditiveProcessor(std::size_t blockSize) = 0;
    /** A four-shape waveform blend read by a phase input. */
    virtual std::unique_ptr<IWaveInterpolatorProcessor> createWaveInterpolatorProcessor(std::size_t blockSize) = 0;
    /** A cross-fader between the two channels of its input, starting at position. */
    virtual std::unique_ptr<IXFaderProcessor> createXFaderProcessor(float position, std::size_t blockSize) = 0;
};

} // namespace qv::dsp
