#pragma once

#include "dsp/acoustics/ImageSourceOffsets.h"
#include "dsp/buffers/ZeroedMemoryBlock.h"
#include "dsp/convolution/WeightedBlockSpectra.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/reflections/ISparseEarlyReflectionProcessor.h"
#include "dsp/reflections/ReflectionTap.h"
#include "dsp/sources/BinauralSourceWorkspace.h"
#include "dsp/sources/SharedSpectrumBinauralSource.h"
#include "dsp/threading/ITaskThreadPool.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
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
    BinauralVirtualSourceProcessors within float rounding, at a fraction of the cost.
    An offline render that knows its positions ahead hands over several blocks at once
    (processBlocks): each worker then runs its images through all of them in one wake-up, with
    each image's delay lines still in its cache from one block to the next. */
class SparseEarlyReflectionProcessor final : public ISparseEarlyReflectionProcessor
{
public:
    /** Creates the 128 image sources on hrtf and a pool of defaultWorkerCount() workers. */
    SparseEarlyReflectionProcessor(IHrtfDatabase& hrtf, IFactory& factory);

    /** The same with a pool of the caller's choosing, for measuring a given number of workers.
        More workers than the machine has hardware threads only take turns. */
    SparseEarlyReflectionProcessor(IHrtfDatabase& hrtf, IFactory& factory, std::unique_ptr<ITaskThreadPool> pool);

    /** Renders one block of every active image; input channel 0 must hold L frames. An image's
        buffers, and the FFTs, are allocated in the first block in which it sounds. */
    BufferView process(const BufferView& input) override;

    /** One block of input heard from one source position. */
    struct PlacedBlock
    {
        /** L samples of the dry signal. */
        const float* signal = nullptr;
        /** Source direction in degrees, clockwise from ahead. */
        float azimuthDegrees = 0.0f;
        /** Source elevation in degrees, positive upward. */
        float elevationDegrees = 0.0f;
        /** Source distance in metres. */
        float distanceMetres = 1.0f;
    };

    /** Renders consecutive blocks, each from its own position, in one parallel step: the same
        result as setting each position and calling process block by block, within float
        rounding. Writes blocks.size() x L samples into each of left and right. Allocates when
        a batch is longer than any before. Afterwards the position and the active taps are the
        last block's. */
    void processBlocks(std::span<const PlacedBlock> blocks, float* left, float* right);

    /** The same, with alongside run once, on one of the pool's workers, while the others render
        the images: for work of the caller's that the reflections do not depend on (an offline
        render's direct sound), so that the calling thread does not run it while the pool
        sleeps. alongside runs exactly once, before this returns, even when no image sounds. */
    void processBlocks(std::span<const PlacedBlock> blocks, float* left, float* right,
                       const std::function<void()>& alongside);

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
    void collectTaps(std::vector<ReflectionTap>& into) const;
    void prepareBatch(std::size_t blockCount);
    void prepareImages(const std::vector<ReflectionTap>& blockTaps);
    void findSoundingImages(std::size_t blockCount);
    void renderClaimedImages(std::size_t blockCount, std::size_t worker);
    void renderImages(std::size_t firstImage, std::size_t secondImage, std::size_t blockCount, std::size_t worker,
                      float* left, float* right);
    SharedSpectrumBinauralSource* placeImage(std::size_t imageIndex, std::size_t block);
    void sumImages(std::size_t lane, std::size_t blockCount, float* left, float* right) const noexcept;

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
    // Every image's delay lines in one block, taken on the first sounding image: clearing tens
    // of megabytes page by page would cost more than rendering many blocks. Declared before the
    // images, so it outlives them.
    std::unique_ptr<ZeroedMemoryBlock> delayLineMemory;
    std::vector<std::unique_ptr<SharedSpectrumBinauralSource>> images;
    std::vector<float> leftSum;
    std::vector<float> rightSum;
    std::unique_ptr<ITaskThreadPool> pool;
    std::size_t laneCount; // the pool's workers, or 1 when the caller runs every job
    std::vector<ReflectionTap> taps;
    // Per block of the current batch: its taps, where each image's tap sits among them (-1 when
    // the image is silent in that block), and the block's shared spectra.
    std::vector<std::vector<ReflectionTap>> batchTaps;
    std::vector<std::array<std::int16_t, kImageSourceCount>> batchSlots;
    std::vector<std::unique_ptr<WeightedBlockSpectra>> batchSpectra;
    std::vector<std::size_t> soundingImages; // images heard in any block of the batch, in table order
    // The sounding images in groups of a few, each group's ears summed over the whole batch.
    // Groups are summed in order, so the result does not depend on which worker rendered which
    // group, nor on how many workers there are, and workers can claim groups as they come free.
    std::vector<float> groupLeft;
    std::vector<float> groupRight;
    std::atomic<std::size_t> nextGroup{0};
    std::optional<float> dopplerAmount;                               // given to images built later
    std::vector<std::unique_ptr<BinauralSourceWorkspace>> workspaces; // one per worker, built with the first image
};

} // namespace qv::dsp
