#pragma once

#include "dsp/BinauralSourceWorkspace.h"
#include "dsp/IHrtfDatabase.h"
#include "dsp/ISparseEarlyReflectionProcessor.h"
#include "dsp/ITaskThreadPool.h"
#include "dsp/ImageSourceOffsets.h"
#include "dsp/ReflectionTap.h"
#include "dsp/SharedSpectrumBinauralSource.h"
#include "dsp/WeightedBlockSpectra.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace qv::dsp
{

class IFactory;

/** Shoebox early reflections by the image-source method: each of the 128 images of orders 1 to 4
    is its own binaural virtual source, with the wall absorption as gain and the wall damping as
    an upper limit of its air-absorption cutoff. The images of a block are rendered in parallel on
    a task pool. Build one per render: the images keep their delays and responses from block to
    block, and an image that falls silent resumes from its last state.
    All images hear the same block, so its weighted spectra are transformed once per block and
    shared (SharedSpectrumBinauralSource); the result is that of 128 separate
    BinauralVirtualSourceProcessors within float rounding, at a fraction of the cost. */
class SparseEarlyReflectionProcessor final : public ISparseEarlyReflectionProcessor
{
public:
    /** Creates the 128 image sources on hrtf and a pool of defaultWorkerCount() workers. */
    SparseEarlyReflectionProcessor(IHrtfDatabase& hrtf, IFactory& factory);

    /** The same with a pool of the caller's choosing, for measuring a given number of workers.
        The pool should not have more workers than the machine has hardware threads, since the
        database keeps one lookup record per hardware thread. */
    SparseEarlyReflectionProcessor(IHrtfDatabase& hrtf, IFactory& factory, std::unique_ptr<ITaskThreadPool> pool);

    /** Renders one block of every active image; input channel 0 must hold L frames. An image's
        buffers, and the FFTs, are allocated in the first block in which it sounds. */
    BufferView process(const BufferView& input) override;

    void setAzimuth(float azimuthDegrees) override;
    void setElevation(float elevationDegrees) override;
    void setDistance(float distanceMetres) override;
    void setRoomWidth(float widthMetres) override;
    void setRoomDepth(float depthMetres) override;
    void setRoomHeight(float heightMetres) override;
    void setGain(float gain) override;
    void setHfDamping(float damping) override;
    void setAbsorption(float absorption) override;
    void setFirstOrderEnabled(bool enabled) override;
    void setSecondOrderEnabled(bool enabled) override;
    void setThirdOrderEnabled(bool enabled) override;
    void setFourthOrderEnabled(bool enabled) override;
    void setDoppler(float amount) override;

    /** The images that sounded in the last block, in table order. */
    const std::vector<ReflectionTap>& getActiveTaps() const noexcept { return taps; }

private:
    void collectTaps();
    void prepareImages();
    void renderTap(const ReflectionTap& tap, std::size_t worker);

    std::size_t hrirLength;
    float azimuthDegrees = 0.0f;
    float elevationDegrees = 0.0f;
    float distanceMetres = 1.0f;
    float widthMetres = 10.0f;
    float depthMetres = 10.0f;
    float heightMetres = 3.0f;
    float gain = 0.5f;
    float hfDamping = 0.0f;
    float absorption = 0.0f;
    std::array<bool, kMaxReflectionOrder> orderEnabled{true, true, true, true};
    IHrtfDatabase& hrtf;
    std::vector<std::unique_ptr<SharedSpectrumBinauralSource>> images;
    std::vector<float> leftSum;
    std::vector<float> rightSum;
    std::unique_ptr<ITaskThreadPool> pool;
    std::vector<ReflectionTap> taps;
    std::vector<std::vector<float>> leftAccumulators;
    std::vector<std::vector<float>> rightAccumulators;
    std::optional<float> dopplerAmount; // given to images built later
    std::unique_ptr<WeightedBlockSpectra> blockSpectra;                // built with the first image
    std::vector<std::unique_ptr<BinauralSourceWorkspace>> workspaces; // one per worker, likewise
};

} // namespace qv::dsp
