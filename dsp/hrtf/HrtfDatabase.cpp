#include "dsp/hrtf/HrtfDatabase.h"

#include "dsp/convolution/RealFft.h"
#include "dsp/hrtf/HrtfDatasetSizeMismatchException.h"
#include "dsp/processing/UnsupportedSampleRateException.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace qv::dsp
{

namespace
{

constexpr float pi = 3.1415927f;

std::atomic<std::uint64_t> nextSerial{1};

std::array<float, 3> unitVector(float azimuthRadians, float elevationRadians) noexcept
{
    return {std::cos(azimuthRadians) * std::cos(elevationRadians),
            std::sin(azimuthRadians) * std::cos(elevationRadians), std::sin(elevationRadians)};
}

// What make makes of a set (a triangulation, a count). A compiled-in set never changes and never
// moves, so its address names it for the whole process: its value is made by the first database
// that asks and kept. Making holds the lock, so two renderers starting together make it once, not
// twice. A caller's dataset may be freed and another take its place: its value is made each time.
// Each call site passes a lambda, a type of its own, and so keeps values of its own.
template <typename Make>
std::invoke_result_t<const Make&> sharedWhenCompiledIn(bool compiledIn, const float* set, const Make& make)
{
    if (!compiledIn)
        return make();
    static std::mutex mutex;
    static std::map<const float*, std::invoke_result_t<const Make&>> made;
    const std::lock_guard lock(mutex);
    if (const auto found = made.find(set); found != made.end())
        return found->second;
    return made.emplace(set, make()).first->second;
}

// How many leading taps of a block of rows hold every sample that is not zero: the measured
// responses end in silence (the time-aligned set's last 128 of 256 taps), which a blend of them
// need neither read nor write.
std::size_t soundingTaps(const float* block, std::size_t rows, std::size_t length) noexcept
{
    std::size_t longest = 0;
    for (std::size_t row = 0; row < rows; ++row)
    {
        const float* taps = block + row * length;
        std::size_t sounding = length;
        while (sounding > longest && taps[sounding - 1] == 0.0f)
            --sounding;
        longest = std::max(longest, sounding);
    }
    return longest;
}

std::size_t smallestPowerOfTwoNotBelow(std::size_t value) noexcept
{
    std::size_t power = 1;
    while (power < value)
        power *= 2;
    return power;
}

} // namespace

HrtfDatabase::HrtfDatabase(double sampleRate, HrtfDatasetKind kind, IFactory& factory)
    : HrtfDatabase(sampleRate == 48000.0 ? HrtfDataset::compiledIn(kind) : HrtfDataset{}, factory, sampleRate, true)
{
}

HrtfDatabase::HrtfDatabase(double sampleRate, const HrtfDataset& dataset, IFactory& factory)
    : HrtfDatabase(dataset, factory, sampleRate, false)
{
}

HrtfDatabase::HrtfDatabase(const HrtfDataset& dataset, IFactory& factory, double sampleRate, bool compiledIn)
    : serial(nextSerial.fetch_add(1))
{
    if (sampleRate != 48000.0)
        throw UnsupportedSampleRateException(sampleRate);
    directionCount = HrtfDataset::directionCount;
    hrirLength = HrtfDataset::hrirLength;
    if (dataset.storedBytes != dataset.expectedBytes)
        throw HrtfDatasetSizeMismatchException(dataset.expectedBytes, dataset.storedBytes);

    const std::size_t columnCount = dataset.hasItdColumn ? 3 : 2;
    columns.assign(dataset.data, dataset.data + columnCount * directionCount);
    azimuths = std::span<const float>(columns.data(), directionCount);
    elevations = std::span<const float>(columns.data() + directionCount, directionCount);
    if (dataset.hasItdColumn)
        itds = std::span<const float>(columns.data() + 2 * directionCount, directionCount);
    leftBlock = dataset.data + columnCount * directionCount;
    rightBlock = leftBlock + directionCount * hrirLength;
    // Both ears' rows lie one after the other, so one count covers both.
    blendedTaps = sharedWhenCompiledIn(compiledIn, leftBlock,
                                       [&] { return soundingTaps(leftBlock, 2 * directionCount, hrirLength); });

    const auto build = [&]
    {
        std::vector<std::array<float, 3>> directions(directionCount);
        for (std::size_t i = 0; i < directionCount; ++i)
            directions[i] = unitVector(azimuths[i] * pi / 180.0f, elevations[i] * pi / 180.0f);
        return std::shared_ptr<const ISphericalTriangulation>(factory.createSphericalTriangulation(directions));
    };
    triangulation = sharedWhenCompiledIn(compiledIn, dataset.data, build);
}

HrtfDatabase::~HrtfDatabase()
{
    HrtfScratchRecord* record = records.load(std::memory_order_acquire);
    while (record != nullptr)
        delete std::exchange(record, record->next);
}

HrirPair HrtfDatabase::lookup(float azimuthDegrees, float elevationDegrees)
{
    // The caller's azimuth runs clockwise, the dataset's counter-clockwise.
    const auto direction = unitVector(-azimuthDegrees * pi / 180.0f, elevationDegrees * pi / 180.0f);
    const TriangleWeights triangle = triangulation->findTriangle(direction.data());
    HrtfScratchRecord& record = threadScratch();

    // Blended straight from the measured blocks: no copy of the three rows first. Only the taps
    // that sound anywhere in the set: the rest of the record stays zero from its making.
    const auto blendEar = [&](const float* block, std::vector<float>& blended)
    {
        const float* a = block + triangle.vertex[0] * hrirLength;
        const float* b = block + triangle.vertex[1] * hrirLength;
        const float* c = block + triangle.vertex[2] * hrirLength;
        const float w0 = triangle.weight[0], w1 = triangle.weight[1], w2 = triangle.weight[2];
        float* out = blended.data();
        for (std::size_t i = 0; i < blendedTaps; ++i)
            out[i] = w0 * a[i] + w1 * b[i] + w2 * c[i];
        return static_cast<const float*>(out);
    };
    HrirPair result;
    result.left = blendEar(leftBlock, record.left);
    result.right = blendEar(rightBlock, record.right);
    result.length = hrirLength;
    if (!itds.empty())
        result.itdSamples = triangle.weight[0] * itds[triangle.vertex[0]] +
                            triangle.weight[1] * itds[triangle.vertex[1]] +
                            triangle.weight[2] * itds[triangle.vertex[2]];
    return result;
}

HrtfScratchRecord& HrtfDatabase::threadScratch()
{
    // Most calls come from the thread's last database; skip the map for them.
    thread_local std::uint64_t lastSerial = 0;
    thread_local HrtfScratchRecord* lastRecord = nullptr;
    if (lastSerial != serial)
    {
        // Entries of databases that have ended stay behind, but their serials never come again.
        thread_local std::unordered_map<std::uint64_t, HrtfScratchRecord*> threadRecords;
        const auto [entry, isNew] = threadRecords.try_emplace(serial, nullptr);
        if (isNew)
            entry->second = claimRecord();
        lastSerial = serial;
        lastRecord = entry->second;
    }
    return *lastRecord;
}

HrtfScratchRecord* HrtfDatabase::claimRecord()
{
    auto record = std::make_unique<HrtfScratchRecord>();
    record->left.assign(hrirLength, 0.0f);
    record->right.assign(hrirLength, 0.0f);
    HrtfScratchRecord* claimed = record.release();
    claimed->next = records.load(std::memory_order_relaxed);
    while (!records.compare_exchange_weak(claimed->next, claimed, std::memory_order_release, std::memory_order_relaxed))
    {
    }
    return claimed;
}

std::vector<float> HrtfDatabase::getDiffuseFieldResponse(std::size_t pointCount) const
{
    if (pointCount == 0 || directionCount == 0 || hrirLength == 0)
        return {};
    const std::vector<float> magnitude = powerAverageMagnitudes();
    const std::size_t bins = magnitude.size();
    std::vector<float> response(pointCount);
    if (pointCount == 1)
    {
        response[0] = magnitude[0];
        return response;
    }
    for (std::size_t i = 0; i < pointCount; ++i)
    {
        const double position =
            static_cast<double>(bins - 1) * static_cast<double>(i) / static_cast<double>(pointCount - 1);
        const auto k = static_cast<std::size_t>(std::floor(position));
        const double f = position - static_cast<double>(k);
        response[i] = static_cast<float>((1.0 - f) * magnitude[k] + f * magnitude[std::min(k + 1, bins - 1)]);
    }
    return response;
}

std::vector<float> HrtfDatabase::powerAverageMagnitudes() const
{
    const std::size_t fftSize = smallestPowerOfTwoNotBelow(hrirLength);
    RealFft fft(fftSize);
    const std::size_t bins = fft.getComplexSize();
    std::vector<float> frame(fftSize, 0.0f), real(bins), imag(bins);
    std::vector<double> power(bins, 0.0);
    for (const float* block : {leftBlock, rightBlock})
        for (std::size_t d = 0; d < directionCount; ++d)
        {
            std::copy_n(block + d * hrirLength, hrirLength, frame.begin());
            fft.forward(frame.data(), real.data(), imag.data());
            for (std::size_t k = 0; k < bins; ++k)
                power[k] += static_cast<double>(real[k]) * real[k] + static_cast<double>(imag[k]) * imag[k];
        }

    std::vector<float> magnitude(bins);
    double sumOfSquares = 0.0;
    for (std::size_t k = 0; k < bins; ++k)
    {
        magnitude[k] = static_cast<float>(std::sqrt(power[k] / (2.0 * static_cast<double>(directionCount))));
        sumOfSquares += static_cast<double>(magnitude[k]) * magnitude[k];
    }
    const double rms = std::sqrt(sumOfSquares / static_cast<double>(bins));
    if (rms > 0.0)
        for (float& m : magnitude)
            m = static_cast<float>(m / rms);
    return magnitude;
}

} // namespace qv::dsp
