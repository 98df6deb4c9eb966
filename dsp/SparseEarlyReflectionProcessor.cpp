/*
 * Renders the early reflections of a box-shaped room as mirror images of the source, each a
 * binaural source of its own. Every block, process() turns the current settings into a list of
 * audible images, builds what they lack on the calling thread, transforms the input once for all
 * of them and lets the pool render them. Workers share the list and the input spectra but write
 * only to the image of their own tap and to buffers chosen by worker index, which are summed at
 * the end. Most setters just store values for the next block; the Doppler amount is also passed to
 * the images already built.
 */
#include "dsp/SparseEarlyReflectionProcessor.h"

#include "dsp/IFactory.h"

#include <algorithm>
#include <cmath>

namespace qv::dsp
{
namespace
{
constexpr float pi = 3.1415927f;
constexpr float degreesToRadians = pi / 180.0f;
constexpr float radiansToDegrees = 180.0f / pi;
constexpr float speedOfSoundMetresPerSecond = 343.0f;
constexpr float sampleRate = 48000.0f;

bool isOdd(int value) noexcept
{
    return value % 2 != 0; // true for negative odd values too
}

// The wall damping lowers the cutoff of first-order images from 18 kHz to 4.5 kHz; every further
// bounce halves it.
float imageCutoffHz(int order, float hfDamping) noexcept
{
    // A damping of 0.5 gives 9 kHz for the first order, and the third order then gets a quarter of
    // that, 2250 Hz.
    const float firstOrder = std::clamp(18000.0f * std::pow(0.25f, std::clamp(hfDamping, 0.0f, 1.0f)), 200.0f, 24000.0f);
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
    : hrirLength(hrtf_.lookup(0.0f, 0.0f).length), hrtf(hrtf_)
{
    // Images are built when they first sound: a render without reflections builds none.
    images.resize(kImageSourceCount);
    leftSum.assign(hrirLength, 0.0f);
    rightSum.assign(hrirLength, 0.0f);
    pool = givenPool ? std::move(givenPool) : factory.createTaskThreadPool();
    // Room for every image up front, so that collectTaps() never reallocates while audio is being
    // rendered.
    taps.reserve(kImageSourceCount);
    // There is at least one set of buffers even if the pool reports no workers. The worker index
    // given to renderTap() subscripts these vectors, so it must stay below this count.
    const std::size_t accumulatorCount = std::max<std::size_t>(pool->getWorkerCount(), 1);
    leftAccumulators.assign(accumulatorCount, std::vector<float>(hrirLength, 0.0f));
    rightAccumulators.assign(accumulatorCount, std::vector<float>(hrirLength, 0.0f));
    workspaces.resize(accumulatorCount);
}

BufferView SparseEarlyReflectionProcessor::process(const BufferView& input)
{
    std::fill(leftSum.begin(), leftSum.end(), 0.0f);
    std::fill(rightSum.begin(), rightSum.end(), 0.0f);
    // All accumulators are cleared, including those of workers that get no tap this block, because
    // the sum below adds every one of them.
    for (std::size_t w = 0; w < leftAccumulators.size(); ++w)
    {
        std::fill(leftAccumulators[w].begin(), leftAccumulators[w].end(), 0.0f);
        std::fill(rightAccumulators[w].begin(), rightAccumulators[w].end(), 0.0f);
    }
    collectTaps();

    // Without taps the spectra may not exist yet, so nothing is transformed and the output is
    // silence.
    if (!taps.empty())
    {
        prepareImages();
        blockSpectra->transform(input.channels[0]);
    }
    // Each tap carries a different image index, so no two workers touch the same image. All taps
    // must be finished before the accumulators are summed.
    pool->parallelFor(taps.size(), [this](std::size_t k, std::size_t worker) { renderTap(taps[k], worker); });

    for (std::size_t w = 0; w < leftAccumulators.size(); ++w)
        for (std::size_t i = 0; i < hrirLength; ++i)
        {
            leftSum[i] += leftAccumulators[w][i];
            rightSum[i] += rightAccumulators[w][i];
        }

    // The view points into this object's own sums, which the next process() overwrites.
    BufferView output;
    output.channels[0] = leftSum.data();
    output.channels[1] = rightSum.data();
    output.numChannels = 2;
    output.numFrames = hrirLength;
    return output;
}

void SparseEarlyReflectionProcessor::collectTaps()
{
    taps.clear();
    const float azimuth = azimuthDegrees * degreesToRadians;
    const float elevation = elevationDegrees * degreesToRadians;
    // x points right, y ahead and z up, with the listener at the origin: a source 2 m away at
    // azimuth 90 has x = 2, and at azimuth 0 it has y = 2.
    const float sx = distanceMetres * std::cos(elevation) * std::sin(azimuth);
    const float sy = distanceMetres * std::cos(elevation) * std::cos(azimuth);
    const float sz = distanceMetres * std::sin(elevation);
    const float keep = std::clamp(1.0f - absorption, 0.0f, 1.0f);

    for (std::size_t i = 0; i < kImageSourceCount; ++i)
    {
        const ImageSourceOffset& offset = kImageSourceOffsets[i];
        const int order = reflectionOrder(offset);
        // The order serves as a subscript, so the offset table may only hold images of orders 1 to
        // 4.
        if (!orderEnabled[static_cast<std::size_t>(order - 1)])
            continue;
        // Each bounce keeps the same share: an absorption of 0.3 leaves 0.7 after one wall and
        // 0.49 after two. Full absorption drops every image at the check below.
        const float wallGain = std::pow(keep, static_cast<float>(order));
        if (wallGain < 1e-7f)
            continue;
        // Mirroring through an odd number of walls flips the source's coordinate on that axis.
        const float x = static_cast<float>(offset.a) * widthMetres + (isOdd(offset.a) ? -sx : sx);
        // The walls lie half the room's size to either side of the listener. With a depth of 5 m
        // and sy = 1, b = 1 gives 4 m, b = 2 gives 11 m and b = -1 gives -6 m.
        const float y = static_cast<float>(offset.b) * depthMetres + (isOdd(offset.b) ? -sy : sy);
        const float z = static_cast<float>(offset.c) * heightMetres + (isOdd(offset.c) ? -sz : sz);
        const float r = std::sqrt(x * x + y * y + z * z);
        // An image practically at the listener's position has no usable direction.
        if (r < 0.001f)
            continue;

        ReflectionTap tap;
        tap.index = i;
        // x comes first so that zero is straight ahead and positive angles turn right, as for the
        // source's own azimuth.
        tap.azimuthDegrees = std::atan2(x, y) * radiansToDegrees;
        tap.elevationDegrees = std::atan2(z, std::sqrt(x * x + y * y)) * radiansToDegrees;
        // Distance is left out here because the image divides its gain by the distance itself;
        // doing it here too would count it twice.
        tap.gain = wallGain * gain;
        tap.distanceMetres = r;
        // An image 3.43 m away arrives after 10 ms, which is 480 samples.
        tap.delaySamples = r / speedOfSoundMetresPerSecond * sampleRate;
        tap.cutoffHz = imageCutoffHz(order, hfDamping);
        taps.push_back(tap);
    }
}

void SparseEarlyReflectionProcessor::prepareImages()
{
    // Runs on the calling thread before the job: FFT planning is not thread-safe, and an image
    // that sounds for the first time starts from the state it would have had all along.
    if (!blockSpectra)
    {
        // The spectra and the workspaces are created together, so a non-null blockSpectra also
        // means that every worker has its workspace.
        blockSpectra = std::make_unique<WeightedBlockSpectra>(hrirLength);
        for (auto& workspace : workspaces)
            workspace = std::make_unique<BinauralSourceWorkspace>(hrirLength);
    }
    // Built images are kept when they drop out of the list, so each one is allocated at most once.
    for (const ReflectionTap& tap : taps)
        if (!images[tap.index])
        {
            images[tap.index] = std::make_unique<SharedSpectrumBinauralSource>(hrirLength);
            if (dopplerAmount)
                images[tap.index]->setDoppler(*dopplerAmount);
        }
}

void SparseEarlyReflectionProcessor::renderTap(const ReflectionTap& tap, std::size_t worker)
{
    SharedSpectrumBinauralSource& image = *images[tap.index];
    image.setAzimuth(tap.azimuthDegrees);
    image.setElevation(tap.elevationDegrees);
    image.setGain(tap.gain);
    image.setDistance(tap.distanceMetres);
    image.setDelay(tap.delaySamples);
    image.setCutoffLimit(tap.cutoffHz);
    // This runs on several workers at once with one database, so its lookup must allow concurrent
    // calls.
    image.accumulate(hrtf, *blockSpectra, *workspaces[worker], leftAccumulators[worker].data(),
                     rightAccumulators[worker].data());
}

void SparseEarlyReflectionProcessor::setAzimuth(float value) { azimuthDegrees = value; }
void SparseEarlyReflectionProcessor::setElevation(float value) { elevationDegrees = value; }
void SparseEarlyReflectionProcessor::setDistance(float value) { distanceMetres = value; }
void SparseEarlyReflectionProcessor::setRoomWidth(float value) { widthMetres = value; }
void SparseEarlyReflectionProcessor::setRoomDepth(float value) { depthMetres = value; }
void SparseEarlyReflectionProcessor::setRoomHeight(float value) { heightMetres = value; }
void SparseEarlyReflectionProcessor::setGain(float value) { gain = value; }
void SparseEarlyReflectionProcessor::setHfDamping(float value) { hfDamping = value; }
void SparseEarlyReflectionProcessor::setAbsorption(float value) { absorption = value; }
// Slot n - 1 holds the switch of order n, matching the subscript in collectTaps().
void SparseEarlyReflectionProcessor::setFirstOrderEnabled(bool enabled) { orderEnabled[0] = enabled; }
void SparseEarlyReflectionProcessor::setSecondOrderEnabled(bool enabled) { orderEnabled[1] = enabled; }
void SparseEarlyReflectionProcessor::setThirdOrderEnabled(bool enabled) { orderEnabled[2] = enabled; }
void SparseEarlyReflectionProcessor::setFourthOrderEnabled(bool enabled) { orderEnabled[3] = enabled; }

void SparseEarlyReflectionProcessor::setDoppler(float amount)
{
    // Kept as well as passed on, because images built later missed this call and get the amount in
    // prepareImages(). Until it is first set, they keep their own default step.
    dopplerAmount = amount;
    for (auto& image : images)
        if (image)
            image->setDoppler(amount);
}

} // namespace qv::dsp
