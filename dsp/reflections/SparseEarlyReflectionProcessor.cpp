/*
 * Renders the wall reflections of one or more consecutive blocks by treating each as a mirrored
 * source with its own direction, delay and cutoff. The calling thread first lists the reflections
 * of every block, builds the sources they need and transforms each input once. Pool workers then
 * claim small groups of images and add them into per-group buffers, and a second parallel pass
 * adds those buffers into the two outputs. Most setters only store a value that the next listing
 * reads, so a change takes effect at the next call.
 */
#include "dsp/reflections/SparseEarlyReflectionProcessor.h"

#include "dsp/acoustics/SpeedOfSound.h"
#include "dsp/factory/IFactory.h"
#include "dsp/sources/BinauralSourceControl.h"

#include <algorithm>
#include <cmath>

namespace qv::dsp
{
namespace
{
constexpr float pi = 3.1415927f;
constexpr float degreesToRadians = pi / 180.0f;
constexpr float radiansToDegrees = 180.0f / pi;
constexpr auto speedOfSoundMetresPerSecond = static_cast<float>(kSpeedOfSoundMetresPerSecond);
constexpr auto sampleRate = static_cast<float>(BinauralSourceControl::sampleRateHz);
// Images per claimed group: small enough to balance the workers, large enough that the groups'
// sums stay in cache.
constexpr std::size_t imagesPerGroup = 4;
// One past the last valid image index, so it can stand for the empty half of a pair.
constexpr std::size_t noImage = kImageSourceCount;

std::size_t groupCountFor(std::size_t images) noexcept
{
    // Rounds up so that a partly filled last group counts: 5 images make 2 groups, 0 images make
    // none.
    return (images + imagesPerGroup - 1) / imagesPerGroup;
}

bool isOdd(int value) noexcept
{
    return value % 2 != 0; // true for negative odd values too
}

// The wall damping lowers the cutoff of first-order images from 18 kHz to 4.5 kHz; every further
// bounce halves it.
float imageCutoffHz(int order, float hfDamping) noexcept
{
    // With damping 0.5 the first order gets 18000 * 0.5 = 9000 Hz, the second 4500 Hz and the
    // fourth 1125 Hz.
    const float firstOrder =
        std::clamp(18000.0f * std::pow(0.25f, std::clamp(hfDamping, 0.0f, 1.0f)), 200.0f, 24000.0f);
    return std::clamp(std::pow(0.5f, static_cast<float>(order - 1)) * firstOrder, 200.0f, 24000.0f);
}
} // namespace

// The null pool makes the other constructor ask the factory for one.
SparseEarlyReflectionProcessor::SparseEarlyReflectionProcessor(IHrtfDatabase& hrtf_, IFactory& factory)
    : SparseEarlyReflectionProcessor(hrtf_, factory, nullptr)
{
}

SparseEarlyReflectionProcessor::SparseEarlyReflectionProcessor(IHrtfDatabase& hrtf_, IFactory& factory,
                                                               std::unique_ptr<ITaskThreadPool> givenPool)
    : hrirLength(hrtf_.lookup(0.0f, 0.0f).length),
      hrtf(hrtf_)
{
    // Images are built when they first sound: a render without reflections builds none.
    images.resize(kImageSourceCount);
    leftSum.assign(hrirLength, 0.0f);
    rightSum.assign(hrirLength, 0.0f);
    pool = givenPool ? std::move(givenPool) : factory.createTaskThreadPool();
    // An image yields at most one tap per block and appears once among the sounding images, so
    // these capacities are enough for later calls.
    taps.reserve(kImageSourceCount);
    soundingImages.reserve(kImageSourceCount);
    // At least one lane is kept even if the pool reports no workers, since the jobs, the
    // workspaces and the division in sumImages all depend on this count.
    laneCount = std::max<std::size_t>(pool->getWorkerCount(), 1);
    workspaces.resize(laneCount);
}

BufferView SparseEarlyReflectionProcessor::process(const BufferView& input)
{
    // A single block is a batch of one, placed at the position that the setters stored.
    PlacedBlock block;
    block.signal = input.channels[0];
    block.azimuthDegrees = azimuthDegrees;
    block.elevationDegrees = elevationDegrees;
    block.distanceMetres = distanceMetres;
    processBlocks(std::span<const PlacedBlock>(&block, 1), leftSum.data(), rightSum.data());

    BufferView output;
    output.channels[0] = leftSum.data();
    output.channels[1] = rightSum.data();
    output.numChannels = 2;
    output.numFrames = hrirLength;
    return output;
}

void SparseEarlyReflectionProcessor::processBlocks(std::span<const PlacedBlock> blocks, float* left, float* right)
{
    processBlocks(blocks, left, right, std::function<void()>());
}

// Both outputs must hold blockCount * hrirLength floats, with block b starting at b * hrirLength.
// They are cleared first, so an early return leaves silence. The alongside work is run on the
// early returns as well; otherwise it runs within job 0 while other workers may be rendering, so
// it must not touch this processor.
void SparseEarlyReflectionProcessor::processBlocks(std::span<const PlacedBlock> blocks, float* left, float* right,
                                                   const std::function<void()>& alongside)
{
    const std::size_t blockCount = blocks.size();
    std::fill(left, left + blockCount * hrirLength, 0.0f);
    std::fill(right, right + blockCount * hrirLength, 0.0f);
    const auto runAlongside = [&alongside]
    {
        if (alongside)
            alongside();
    };
    if (blockCount == 0)
        return runAlongside();
    // This must come first, because the loop below writes into one tap list per block.
    prepareBatch(blockCount);
    for (std::size_t b = 0; b < blockCount; ++b)
    {
        // collectTaps reads the position from the members, so each block's position is stored
        // there in turn. The last block's position stays in force after the call.
        azimuthDegrees = blocks[b].azimuthDegrees;
        elevationDegrees = blocks[b].elevationDegrees;
        distanceMetres = blocks[b].distanceMetres;
        collectTaps(batchTaps[b]);
    }
    taps = batchTaps[blockCount - 1];
    findSoundingImages(blockCount);
    if (soundingImages.empty())
        return runAlongside();

    // This has to precede the transforms, since it also creates the spectra objects they write to.
    for (std::size_t b = 0; b < blockCount; ++b)
        prepareImages(batchTaps[b]);
    // One transform per block serves all of its images; a block without taps has no reader and is
    // skipped.
    for (std::size_t b = 0; b < blockCount; ++b)
        if (!batchTaps[b].empty())
            batchSpectra[b]->transform(blocks[b].signal);
    // Every group has its own stretch for the whole batch: 2 blocks of 256 samples and 5 images (2
    // groups) need 1024 floats per ear. The buffers only grow, and old contents do no harm because
    // a group is cleared when it is claimed.
    const std::size_t groupsLength = blockCount * hrirLength * groupCountFor(soundingImages.size());
    if (groupLeft.size() < groupsLength)
    {
        groupLeft.resize(groupsLength);
        groupRight.resize(groupsLength);
    }

    // One job per worker, each claiming groups until none are left: a worker slowed by another
    // program on its core holds up the step by one group at most, not by a fixed share. The same
    // claiming absorbs the alongside work: the worker that runs it simply claims fewer groups.
    nextGroup.store(0, std::memory_order_relaxed);
    pool->parallelFor(laneCount,
                      [this, blockCount, &runAlongside](std::size_t job, std::size_t worker)
                      {
                          if (job == 0)
                              runAlongside();
                          renderClaimedImages(blockCount, worker);
                      });
    // The summing is a separate step because each lane reads the buffers of every group, which
    // must be finished by then.
    pool->parallelFor(laneCount, [this, blockCount, left, right](std::size_t lane, std::size_t)
                      { sumImages(lane, blockCount, left, right); });
}

void SparseEarlyReflectionProcessor::prepareBatch(std::size_t blockCount)
{
    // Runs on the calling thread: FFT planning is not thread-safe.
    if (batchTaps.size() < blockCount)
    {
        // The lists only grow, so after a large batch there can be more of them than blocks; loops
        // over the current batch therefore stop at blockCount.
        batchTaps.resize(blockCount);
        for (auto& blockTaps : batchTaps)
            blockTaps.reserve(kImageSourceCount);
        batchSlots.resize(blockCount);
    }
}

void SparseEarlyReflectionProcessor::collectTaps(std::vector<ReflectionTap>& into) const
{
    into.clear();
    const float azimuth = azimuthDegrees * degreesToRadians;
    const float elevation = elevationDegrees * degreesToRadians;
    // Converts the direction to metres with x to the right, y ahead and z up: azimuth 90,
    // elevation 0 and distance 2 give (2, 0, 0).
    const float sx = distanceMetres * std::cos(elevation) * std::sin(azimuth);
    const float sy = distanceMetres * std::cos(elevation) * std::cos(azimuth);
    const float sz = distanceMetres * std::sin(elevation);
    // Absorption 0.3 keeps 0.7 per bounce, so a second-order image has gain 0.49.
    const float keep = std::clamp(1.0f - absorption, 0.0f, 1.0f);
    // Gain and cutoff depend on the order alone: worked out once per order, not per image.
    std::array<float, kMaxReflectionOrder> orderGain{};
    std::array<float, kMaxReflectionOrder> orderCutoffHz{};
    for (std::size_t o = 0; o < static_cast<std::size_t>(kMaxReflectionOrder); ++o)
    {
        const int order = static_cast<int>(o) + 1;
        orderGain[o] = std::pow(keep, static_cast<float>(order));
        orderCutoffHz[o] = imageCutoffHz(order, hfDamping);
    }

    for (std::size_t i = 0; i < kImageSourceCount; ++i)
    {
        const ImageSourceOffset& offset = kImageSourceOffsets[i];
        const int order = reflectionOrder(offset);
        const auto orderSlot = static_cast<std::size_t>(order - 1);
        if (!orderEnabled[orderSlot])
            continue;
        const float wallGain = orderGain[orderSlot];
        // Images about 140 dB down are dropped; at absorption 1 this removes all of them, and
        // nothing is rendered.
        if (wallGain < 1e-7f)
            continue;
        // Mirroring through an odd number of walls flips the source's coordinate on that axis.
        const float x = static_cast<float>(offset.a) * widthMetres + (isOdd(offset.a) ? -sx : sx);
        // In a room 4 m deep with the source 1 m ahead, b = 1 gives y = 4 - 1 = 3, the mirror
        // image in the wall at 2 m; b = 2 gives 8 + 1 = 9.
        const float y = static_cast<float>(offset.b) * depthMetres + (isOdd(offset.b) ? -sy : sy);
        const float z = static_cast<float>(offset.c) * heightMetres + (isOdd(offset.c) ? -sz : sz);
        const float r = std::sqrt(x * x + y * y + z * z);
        // An image practically at the listener has no meaningful direction.
        if (r < 0.001f)
            continue;

        ReflectionTap tap;
        tap.index = i;
        // Passing x before y measures the angle clockwise from ahead: x = 1, y = 0 gives 90
        // degrees.
        tap.azimuthDegrees = std::atan2(x, y) * radiansToDegrees;
        tap.elevationDegrees = std::atan2(z, std::sqrt(x * x + y * y)) * radiansToDegrees;
        tap.gain = wallGain * gain;
        tap.distanceMetres = r;
        tap.delaySamples = r / speedOfSoundMetresPerSecond * sampleRate;
        tap.cutoffHz = orderCutoffHz[orderSlot];
        into.push_back(tap);
    }
}

// Builds a table per block from image index to tap position, with -1 for an image silent in that
// block, and lists the images heard in at least one block. The list is in ascending index order,
// which fixes the grouping and the order of addition.
void SparseEarlyReflectionProcessor::findSoundingImages(std::size_t blockCount)
{
    std::array<bool, kImageSourceCount> sounds{};
    for (std::size_t b = 0; b < blockCount; ++b)
    {
        batchSlots[b].fill(-1);
        for (std::size_t t = 0; t < batchTaps[b].size(); ++t)
        {
            const std::size_t index = batchTaps[b][t].index;
            batchSlots[b][index] = static_cast<std::int16_t>(t);
            sounds[index] = true;
        }
    }
    soundingImages.clear();
    for (std::size_t i = 0; i < kImageSourceCount; ++i)
        if (sounds[i])
            soundingImages.push_back(i);
}

void SparseEarlyReflectionProcessor::prepareImages(const std::vector<ReflectionTap>& blockTaps)
{
    // Runs on the calling thread before the job: FFT planning is not thread-safe, and an image
    // that sounds for the first time starts from the state it would have had all along.
    if (!workspaces[0])
        for (auto& workspace : workspaces)
            workspace = std::make_unique<BinauralSourceWorkspace>(hrirLength);
    // Follows the size of the tap lists rather than the current batch; spectra built earlier are
    // kept.
    if (batchSpectra.size() < batchTaps.size())
    {
        batchSpectra.resize(batchTaps.size());
        for (auto& spectra : batchSpectra)
            if (!spectra)
                spectra = std::make_unique<WeightedBlockSpectra>(hrirLength);
    }
    for (const ReflectionTap& tap : blockTaps)
        if (!images[tap.index])
        {
            // Once built, an image stays for the processor's lifetime, so its state carries over
            // between calls. The workers only use images created here and never add any.
            images[tap.index] = std::make_unique<SharedSpectrumBinauralSource>(hrirLength);
            const std::size_t lineFloats = SharedSpectrumBinauralSource::delayLineFloats(hrirLength);
            if (!delayLineMemory)
                delayLineMemory = std::make_unique<ZeroedMemoryBlock>(kImageSourceCount * lineFloats);
            // All delay lines share one block, allocated with the first image; each image gets its
            // own slice at its index times the line length, so slices never overlap.
            images[tap.index]->useDelayLineMemory(delayLineMemory->data() + tap.index * lineFloats);
            // Hands over an amount set before this image existed. If none was ever set, the source
            // keeps its own default.
            if (dopplerAmount)
                images[tap.index]->setDoppler(*dopplerAmount);
        }
}

void SparseEarlyReflectionProcessor::renderClaimedImages(std::size_t blockCount, std::size_t worker)
{
    const std::size_t groups = groupCountFor(soundingImages.size());
    const std::size_t batchLength = blockCount * hrirLength;
    for (;;)
    {
        // The atomic increment gives each group number to one worker only, so a group's buffers
        // and images have a single user and need no lock.
        const std::size_t group = nextGroup.fetch_add(1, std::memory_order_relaxed);
        if (group >= groups)
            return;
        float* left = groupLeft.data() + group * batchLength;
        float* right = groupRight.data() + group * batchLength;
        std::fill(left, left + batchLength, 0.0f);
        std::fill(right, right + batchLength, 0.0f);
        // Two images at a time share the filtering of their responses.
        const std::size_t last = std::min((group + 1) * imagesPerGroup, soundingImages.size());
        // With 7 sounding images, group 1 covers positions 4 to 6: it renders 4 with 5, then 6
        // alone.
        for (std::size_t sounding = group * imagesPerGroup; sounding < last; sounding += 2)
            renderImages(soundingImages[sounding], sounding + 1 < last ? soundingImages[sounding + 1] : noImage,
                         blockCount, worker, left, right);
    }
}

void SparseEarlyReflectionProcessor::renderImages(std::size_t firstImage, std::size_t secondImage,
                                                  std::size_t blockCount, std::size_t worker, float* left, float* right)
{
    // The images through every block of the batch: their delay lines stay in this worker's cache.
    // Each block adds the first image before the second, as one image after the other would.
    for (std::size_t b = 0; b < blockCount; ++b)
    {
        // A null result means the image is silent in this block, even though it sounds elsewhere
        // in the batch.
        SharedSpectrumBinauralSource* first = placeImage(firstImage, b);
        SharedSpectrumBinauralSource* second = secondImage == noImage ? nullptr : placeImage(secondImage, b);
        const std::size_t offset = b * hrirLength;
        // The scratch space belongs to the worker, not the group, so groups rendered at the same
        // time do not share it.
        BinauralSourceWorkspace& workspace = *workspaces[worker];
        // The pair is filtered together only if both sound in this block. Otherwise the one that
        // sounds is added alone, and if neither does, the block's stretch is left as it is.
        if (first != nullptr && second != nullptr)
            SharedSpectrumBinauralSource::accumulateTwo(*first, *second, hrtf, *batchSpectra[b], workspace,
                                                        left + offset, right + offset);
        else if (first != nullptr || second != nullptr)
            (first != nullptr ? first : second)
                ->accumulate(hrtf, *batchSpectra[b], workspace, left + offset, right + offset);
    }
}

SharedSpectrumBinauralSource* SparseEarlyReflectionProcessor::placeImage(std::size_t imageIndex, std::size_t block)
{
    const std::int16_t slot = batchSlots[block][imageIndex];
    if (slot < 0)
        return nullptr;
    const ReflectionTap& tap = batchTaps[block][static_cast<std::size_t>(slot)];
    SharedSpectrumBinauralSource& image = *images[imageIndex];
    // The source holds one placement at a time, so it is set right before its block is rendered;
    // blocks must therefore go through in order.
    placeAtTap(image, tap);
    return &image;
}

void SparseEarlyReflectionProcessor::sumImages(std::size_t lane, std::size_t blockCount, float* left,
                                               float* right) const noexcept
{
    // Each lane sums its own stretch of samples over every group, in the groups' order.
    const std::size_t batchLength = blockCount * hrirLength;
    // The bounds split the batch without gaps or overlap even if it does not divide evenly: 256
    // samples over 3 lanes give 0 to 85, 85 to 170 and 170 to 256, each end excluded. As every
    // sample adds the groups in the same order, the result does not depend on which worker
    // rendered what.
    const std::size_t begin = batchLength * lane / laneCount;
    const std::size_t end = batchLength * (lane + 1) / laneCount;
    const std::size_t groups = groupCountFor(soundingImages.size());
    for (std::size_t group = 0; group < groups; ++group)
    {
        const float* fromLeft = groupLeft.data() + group * batchLength;
        const float* fromRight = groupRight.data() + group * batchLength;
        for (std::size_t i = begin; i < end; ++i)
        {
            left[i] += fromLeft[i];
            right[i] += fromRight[i];
        }
    }
}

void SparseEarlyReflectionProcessor::setAzimuth(float value)
{
    // Azimuth, elevation and distance set here count for process; processBlocks replaces them with
    // each block's own values.
    azimuthDegrees = value;
}
void SparseEarlyReflectionProcessor::setElevation(float value)
{
    elevationDegrees = value;
}
void SparseEarlyReflectionProcessor::setDistance(float value)
{
    distanceMetres = value;
}
void SparseEarlyReflectionProcessor::setRoomWidth(float value)
{
    // Stored as given; collectTaps multiplies it by each image's offset along this axis.
    widthMetres = value;
}
void SparseEarlyReflectionProcessor::setRoomDepth(float value)
{
    depthMetres = value;
}
void SparseEarlyReflectionProcessor::setRoomHeight(float value)
{
    heightMetres = value;
}
void SparseEarlyReflectionProcessor::setGain(float value)
{
    gain = value;
}
void SparseEarlyReflectionProcessor::setHfDamping(float value)
{
    hfDamping = value;
}
void SparseEarlyReflectionProcessor::setAbsorption(float value)
{
    absorption = value;
}
void SparseEarlyReflectionProcessor::setFirstOrderEnabled(bool enabled)
{
    // The slot is the order minus 1. Switching an order off stops its taps from being listed but
    // keeps its images built.
    orderEnabled[0] = enabled;
}
void SparseEarlyReflectionProcessor::setSecondOrderEnabled(bool enabled)
{
    orderEnabled[1] = enabled;
}
void SparseEarlyReflectionProcessor::setThirdOrderEnabled(bool enabled)
{
    orderEnabled[2] = enabled;
}
void SparseEarlyReflectionProcessor::setFourthOrderEnabled(bool enabled)
{
    orderEnabled[3] = enabled;
}

void SparseEarlyReflectionProcessor::setDoppler(float amount)
{
    // Kept as well as passed on, so that images built later receive the same amount in
    // prepareImages.
    dopplerAmount = amount;
    for (auto& image : images)
        if (image)
            image->setDoppler(amount);
}

} // namespace qv::dsp
