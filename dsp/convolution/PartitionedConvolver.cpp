/*
 * Splits a long response between a head with small partitions and a tail with larger ones, whose
 * FFTs are needed less often. Loading a response estimates the cost of each split and takes the
 * cheapest, which may be the head alone. Processing then adds both parts in chunks that end at
 * partition boundaries, and with a tail in use, position holds the place within the current small
 * partition.
 */
#include "dsp/convolution/PartitionedConvolver.h"

#include "dsp/hrtf/FrequencyDomainKernels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::dsp
{
namespace
{
// Rough operation counts, good enough to rank partitionings against each other.
double fftCost(std::size_t size)
{
    return 2.5 * static_cast<double>(size) * std::log2(static_cast<double>(size));
}

double uniformCostPerBlock(std::size_t partitions, std::size_t partitionSize)
{
    // Each partition costs a complex multiply-add, about 8 operations, for each of its
    // partitionSize + 1 bins; one forward and one inverse FFT serve all partitions together.
    return 8.0 * static_cast<double>(partitions * (partitionSize + 1)) + 2.0 * fftCost(2 * partitionSize);
}

std::size_t ceilDivide(std::size_t value, std::size_t divisor)
{
    return (value + divisor - 1) / divisor;
}
} // namespace

PartitionedConvolver::PartitionedConvolver(std::size_t blockSize)
{
    prepare(blockSize);
}

void PartitionedConvolver::prepare(std::size_t blockSize)
{
    if (blockSize == 0)
        return;
    head.prepare(blockSize);
    const std::size_t small = spectral::nextPowerOfTwo(blockSize);
    for (std::size_t i = 0; i < tailFactors.size(); ++i)
    {
        const std::size_t fftSize = 2 * small * tailFactors[i];
        // An FFT of the right size is kept, so loading a response for the prepared block size
        // plans none.
        if (tailFfts[i] == nullptr || tailFfts[i]->getSize() != fftSize)
            tailFfts[i] = std::make_unique<RealFft>(fftSize);
    }
    tailOutput.resize(small);
}

bool PartitionedConvolver::init(std::size_t blockSize, const float* response, std::size_t responseLength)
{
    reset();
    if (blockSize == 0)
        return false;
    prepare(blockSize);
    partitionSize = spectral::nextPowerOfTwo(blockSize);
    tailFactor = chooseTailFactor(responseLength);
    if (tailFactor == 0)
        return head.init(partitionSize, response, responseLength);

    const std::size_t large = partitionSize * tailFactor;
    // The tail's part of the response starts 2 * large samples in, so its output for an input
    // sample is not due before then. With partitions of 256 and a factor of 8, the head covers
    // 4096 samples.
    const std::size_t headLength = 2 * large;
    head.init(partitionSize, response, headLength);
    const std::size_t factorIndex =
        static_cast<std::size_t>(std::find(tailFactors.begin(), tailFactors.end(), tailFactor) - tailFactors.begin());
    tail.init(partitionSize, large, *tailFfts[factorIndex], response + headLength, responseLength - headLength);
    return true;
}

std::size_t PartitionedConvolver::chooseTailFactor(std::size_t responseLength) const noexcept
{
    double bestCost = uniformCostPerBlock(ceilDivide(responseLength, partitionSize), partitionSize);
    std::size_t best = 0;
    for (std::size_t factor : tailFactors)
    {
        const std::size_t large = partitionSize * factor;
        // Past the head's 2 * large samples, the tail must have more than one large partition to
        // be considered.
        if (responseLength <= 3 * large)
            continue;
        const double tailPeriod =
            8.0 * static_cast<double>(ceilDivide(responseLength - 2 * large, large) * (large + 1)) +
            2.0 * fftCost(2 * large);
        // The tail's work recurs once per large partition, so its cost is spread over factor small
        // blocks to compare with the head's.
        const double cost = uniformCostPerBlock(2 * factor, partitionSize) + tailPeriod / static_cast<double>(factor);
        if (cost < bestCost)
        {
            bestCost = cost;
            best = factor;
        }
    }
    // Zero means that no split beat the head alone; a tie also keeps the earlier choice.
    return best;
}

void PartitionedConvolver::process(const float* input, float* output, std::size_t length) noexcept
{
    if (tailFactor == 0)
    {
        head.process(input, output, length);
        return;
    }
    while (length > 0)
    {
        // With partitions of 512 and position 300, 300 samples are taken as 212 and then 88, so a
        // chunk never outgrows tailOutput or crosses a boundary.
        const std::size_t chunk = std::min(length, partitionSize - position);
        // The tail reads its input before the head may overwrite it (input and output can alias).
        tail.process(input, tailOutput.data(), chunk);
        head.process(input, output, chunk);
        if (!tail.isResting()) // a resting tail wrote zeros
            for (std::size_t i = 0; i < chunk; ++i)
                output[i] += tailOutput.data()[i];
        position = (position + chunk) % partitionSize;
        input += chunk;
        output += chunk;
        length -= chunk;
    }
}

void PartitionedConvolver::setResting(bool enabled) noexcept
{
    head.setResting(enabled);
    tail.setResting(enabled);
}

void PartitionedConvolver::skipSilence(std::size_t length) noexcept
{
    // The check for zero also protects the modulo below.
    if (!isResting() || partitionSize == 0)
        return;
    head.skipSilence(length);
    if (tailFactor != 0)
        tail.skipSilence(length);
    // Silence advances the position as processed samples do, or later chunks would end off the
    // partition boundaries.
    position = (position + length) % partitionSize;
}

void PartitionedConvolver::reset() noexcept
{
    head.reset();
    tail.reset();
    // Without a tail factor, process uses the head alone until the next init; the planned FFTs
    // stay.
    tailFactor = 0;
    position = 0;
}

} // namespace qv::dsp
