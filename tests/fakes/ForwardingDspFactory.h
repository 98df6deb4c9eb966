/*
 * Passes requests for DSP objects straight through to a concrete Factory held by value, so a
 * derived class can intercept one creation call and keep real behaviour for the rest. Each
 * override calls the method of the same name on that member with its arguments unchanged, and
 * returns the resulting unique_ptr, so ownership goes to the caller and nothing is cached here.
 * The member has no link back to this object: if the real factory calls one of its own create
 * methods while building something, that inner call does not reach a derived override. Only
 * requests made through this object can be observed or replaced.
 */
#pragma once

#include "dsp/factory/Factory.h"
#include "dsp/factory/IFactory.h"

namespace qv::dsp::testing
{

/** A DSP factory that hands every request to the real one; a test derives from it and overrides
    only the operations it wants to observe or replace. */
class ForwardingDspFactory : public IFactory
{
public:
    std::unique_ptr<IFFTConvolutionProcessor> createFFTConvolutionProcessor(std::size_t blockSize) override
    {
        return real.createFFTConvolutionProcessor(blockSize);
    }

    // The database is a pointer here, unlike the references taken by the other methods, so null
    // can be passed; it is handed on without a check.
    std::unique_ptr<IReverbTailIRGenerator> createReverbTailIRGenerator(std::size_t channelCount, float sampleRate,
                                                                        IHrtfDatabase* hrtf) override
    {
        return real.createReverbTailIRGenerator(channelCount, sampleRate, hrtf);
    }

    std::unique_ptr<IReverbTailOnsetEstimator> createReverbTailOnsetEstimator() override
    {
        return real.createReverbTailOnsetEstimator();
    }

    std::unique_ptr<IReverbTailStartLevelEstimator> createReverbTailStartLevelEstimator() override
    {
        return real.createReverbTailStartLevelEstimator();
    }

    // Block size comes before sample rate here, while the filter methods below take the rate
    // first. Both convert implicitly, so a swapped forward would still compile: 512 and 48000
    // would arrive as a block size of 48000 and a rate of 512.
    std::unique_ptr<IReverbTailProcessor> createReverbTailProcessor(std::size_t channelCount, std::size_t blockSize,
                                                                    float sampleRate) override
    {
        return real.createReverbTailProcessor(channelCount, blockSize, sampleRate);
    }

    std::unique_ptr<IDiffuseFieldEqualizer> createDiffuseFieldEqualizer(IHrtfDatabase& hrtf,
                                                                        std::size_t fftSize) override
    {
        return real.createDiffuseFieldEqualizer(hrtf, fftSize);
    }

    std::unique_ptr<IProcessor> createHannWindowProcessor() override { return real.createHannWindowProcessor(); }

    // A derived class that returns its own database here also influences the real processors,
    // because callers pass that database back in by reference and it is forwarded as the same
    // object.
    std::unique_ptr<IHrtfDatabase> createHrtfDatabase(HrtfDatasetKind kind) override
    {
        return real.createHrtfDatabase(kind);
    }

    std::unique_ptr<ISparseEarlyReflectionProcessor> createSparseEarlyReflectionProcessor(IHrtfDatabase& hrtf) override
    {
        return real.createSparseEarlyReflectionProcessor(hrtf);
    }

    std::unique_ptr<IVirtualSourceProcessor> createVirtualSourceProcessor(std::size_t blockSize) override
    {
        return real.createVirtualSourceProcessor(blockSize);
    }

    std::unique_ptr<IBinauralVirtualSourceProcessor> createBinauralVirtualSourceProcessor(IHrtfDatabase& hrtf) override
    {
        return real.createBinauralVirtualSourceProcessor(hrtf);
    }

    std::unique_ptr<IVelvetNoiseProcessor> createVelvetNoiseProcessor(float sampleRate) override
    {
        return real.createVelvetNoiseProcessor(sampleRate);
    }

    std::unique_ptr<IRT60> createRT60(float sampleRate) override { return real.createRT60(sampleRate); }

    std::unique_ptr<IBiquadFilterProcessor> createBiquadFilterProcessor(BiquadFilterType type, float sampleRate,
                                                                        std::size_t blockSize) override
    {
        return real.createBiquadFilterProcessor(type, sampleRate, blockSize);
    }

    // The duration carries its unit, so a caller may pass 250 ms and the real factory receives
    // 0.25 seconds; forwarding the duration rather than a bare number keeps that conversion.
    std::unique_ptr<IDelayLineProcessor> createDelayLineProcessor(float sampleRate,
                                                                  std::chrono::duration<double> maximumDelay) override
    {
        return real.createDelayLineProcessor(sampleRate, maximumDelay);
    }

    std::unique_ptr<ILowPassProcessor> createLowPassProcessor(float sampleRate, std::size_t blockSize) override
    {
        return real.createLowPassProcessor(sampleRate, blockSize);
    }

    std::unique_ptr<INearFieldFilterProcessor> createNearFieldFilterProcessor(float sampleRate,
                                                                              std::size_t blockSize) override
    {
        return real.createNearFieldFilterProcessor(sampleRate, blockSize);
    }

    std::unique_ptr<ILinkwitzRileyFilterProcessor> createLinkwitzRileyFilterProcessor(float sampleRate) override
    {
        return real.createLinkwitzRileyFilterProcessor(sampleRate);
    }

    std::unique_ptr<IFilterBankProcessor> createFilterBankProcessor(std::size_t bandCount, float sampleRate,
                                                                    std::size_t blockSize) override
    {
        return real.createFilterBankProcessor(bandCount, sampleRate, blockSize);
    }

    std::unique_ptr<IInterpolationProcessor> createInterpolationProcessor(std::size_t blockSize) override
    {
        return real.createInterpolationProcessor(blockSize);
    }

    std::unique_ptr<ITriangleInterpolationProcessor> createTriangleInterpolationProcessor(std::size_t length) override
    {
        return real.createTriangleInterpolationProcessor(length);
    }

    // The directions are forwarded by reference without a copy, and an empty list goes through as
    // it is.
    std::unique_ptr<ISphericalTriangulation>
        createSphericalTriangulation(const std::vector<std::array<float, 3>>& directions) override
    {
        return real.createSphericalTriangulation(directions);
    }

    std::unique_ptr<ITaskThreadPool> createTaskThreadPool() override { return real.createTaskThreadPool(); }

    std::unique_ptr<ISmoothConvolutionProcessor> createSmoothConvolutionProcessor(std::size_t blockSize) override
    {
        return real.createSmoothConvolutionProcessor(blockSize);
    }

    std::unique_ptr<IOverlapAndAddProcessor> createOverlapAndAddProcessor(std::size_t blockSize,
                                                                          std::size_t maxSize) override
    {
        return real.createOverlapAndAddProcessor(blockSize, maxSize);
    }

    std::unique_ptr<IPhasorProcessor> createPhasorProcessor(std::size_t blockSize) override
    {
        return real.createPhasorProcessor(blockSize);
    }

    std::unique_ptr<IHoldProcessor> createHoldProcessor(std::size_t blockSize) override
    {
        return real.createHoldProcessor(blockSize);
    }

    // Both parameters have the same type, so the compiler cannot catch a swap; keep the timeout
    // first.
    std::unique_ptr<IZeroXProcessor> createZeroXProcessor(std::size_t timeout, std::size_t blockSize) override
    {
        return real.createZeroXProcessor(timeout, blockSize);
    }

    std::unique_ptr<IAdditiveProcessor> createAdditiveProcessor(std::size_t blockSize) override
    {
        return real.createAdditiveProcessor(blockSize);
    }

    std::unique_ptr<IWaveInterpolatorProcessor> createWaveInterpolatorProcessor(std::size_t blockSize) override
    {
        return real.createWaveInterpolatorProcessor(blockSize);
    }

    // Position must stay first: swapped, a position of 0.5 would be truncated to a block size of
    // 0, and a block size of 512 would become the position.
    std::unique_ptr<IXFaderProcessor> createXFaderProcessor(float position, std::size_t blockSize) override
    {
        return real.createXFaderProcessor(position, blockSize);
    }

protected:
    /** The factory every request goes to by default. */
    Factory real;
};

} // namespace qv::dsp::testing
