#include "dsp/convolution/UniformConvolver.h"

#include "dsp/hrtf/FrequencyDomainKernels.h"

#include <algorithm>

namespace qv::dsp
{

UniformConvolver::UniformConvolver(std::size_t blockSize)
{
    prepare(blockSize);
}

void UniformConvolver::prepare(std::size_t blockSize)
{
    if (blockSize == 0)
        return;
    const std::size_t fftSize = 2 * spectral::nextPowerOfTwo(blockSize);
    if (fft == nullptr || fft->getSize() != fftSize)
        fft = std::make_unique<RealFft>(fftSize);
}

bool UniformConvolver::init(std::size_t blockSize, const float* response, std::size_t responseLength)
{
    reset();
    if (blockSize == 0)
        return false;
    prepare(blockSize);
    partitionSize = spectral::nextPowerOfTwo(blockSize);
    rowLength = spectral::alignedRowLength(fft->getComplexSize());
    partitionCount = (responseLength + partitionSize - 1) / partitionSize;
    settleSamples = (partitionCount + 3) * partitionSize;

    window.resize(2 * partitionSize);
    result.resize(2 * partitionSize);
    for (AlignedFloatBuffer* row : {&pastRe, &pastIm, &sumRe, &sumIm})
        row->resize(rowLength);
    for (AlignedFloatBuffer* table : {&responseRe, &responseIm, &historyRe, &historyIm})
        table->resize(partitionCount * rowLength);

    for (std::size_t k = 0; k < partitionCount; ++k)
    {
        const std::size_t start = k * partitionSize;
        const std::size_t count = std::min(partitionSize, responseLength - start);
        window.clear();
        std::copy_n(response + start, count, window.data());
        fft->forward(window.data(), responseRe.data() + k * rowLength, responseIm.data() + k * rowLength);
    }
    window.clear();
    return true;
}

void UniformConvolver::process(const float* input, float* output, std::size_t length) noexcept
{
    if (partitionCount == 0)
    {
        std::fill(output, output + length, 0.0f);
        return;
    }
    while (length > 0)
    {
        const std::size_t chunk = std::min(length, partitionSize - filled);
        if (restsOn(input, chunk))
            restChunk(output, chunk);
        else
            processChunk(input, output, chunk);
        input += chunk;
        output += chunk;
        length -= chunk;
    }
}

// A non-zero sample reaches the output only while it is in the window or the history ring, that is
// for at most partitionCount + 1 blocks after its own; with one block more, the samples that
// started the current block (and the past share summed then) are silent too. From there on every
// spectrum the convolver keeps is zero, so skipping the work changes nothing: the window, the
// history rows and the past share stay zero, and only the block count moves on.
bool UniformConvolver::restsOn(const float* input, std::size_t length) noexcept
{
    const bool silent = silentInput.take(input, length);
    resting = restingEnabled && silent && silentInput.hasLasted(settleSamples);
    return resting;
}

void UniformConvolver::restChunk(float* output, std::size_t length) noexcept
{
    std::fill_n(output, length, 0.0f);
    filled += length;
    if (filled == partitionSize)
    {
        newestRow = (newestRow + 1) % partitionCount;
        filled = 0;
    }
}

void UniformConvolver::skipSilence(std::size_t length) noexcept
{
    if (!resting)
        return;
    silentInput.addSilence(length);
    filled += length;
    newestRow = (newestRow + filled / partitionSize) % partitionCount;
    filled %= partitionSize;
}

void UniformConvolver::processChunk(const float* input, float* output, std::size_t length) noexcept
{
    // Overlap-save over a window of two partitions: the second half of the circular result is the
    // exact linear convolution, also while the current block is only partly filled (the unfilled
    // samples are zero), which is what makes the output free of latency.
    std::copy_n(input, length, window.data() + partitionSize + filled);
    if (filled == 0)
        accumulateHistory();

    float* currentRe = historyRow(0, historyRe);
    float* currentIm = historyRow(0, historyIm);
    fft->forward(window.data(), currentRe, currentIm);
    const std::size_t bins = fft->getComplexSize();
    std::copy_n(pastRe.data(), bins, sumRe.data());
    std::copy_n(pastIm.data(), bins, sumIm.data());
    spectral::multiplyAccumulate(currentRe, currentIm, responseRe.data(), responseIm.data(), sumRe.data(), sumIm.data(),
                                 bins);
    fft->inverse(sumRe.data(), sumIm.data(), result.data());
    std::copy_n(result.data() + partitionSize + filled, length, output);

    filled += length;
    if (filled == partitionSize)
        finishBlock();
}

void UniformConvolver::accumulateHistory() noexcept
{
    // Past blocks do not change while a block fills, so their share is summed once per block.
    pastRe.clear();
    pastIm.clear();
    const std::size_t bins = fft->getComplexSize();
    for (std::size_t k = 1; k < partitionCount; ++k)
        spectral::multiplyAccumulate(historyRow(k, historyRe), historyRow(k, historyIm),
                                     responseRe.data() + k * rowLength, responseIm.data() + k * rowLength,
                                     pastRe.data(), pastIm.data(), bins);
}

void UniformConvolver::finishBlock() noexcept
{
    newestRow = (newestRow + 1) % partitionCount;
    std::copy_n(window.data() + partitionSize, partitionSize, window.data());
    std::fill(window.data() + partitionSize, window.data() + 2 * partitionSize, 0.0f);
    filled = 0;
}

float* UniformConvolver::historyRow(std::size_t blocksAgo, AlignedFloatBuffer& table) noexcept
{
    const std::size_t row = (newestRow + partitionCount - blocksAgo) % partitionCount;
    return table.data() + row * rowLength;
}

void UniformConvolver::reset() noexcept
{
    partitionCount = 0;
    newestRow = 0;
    filled = 0;
    silentInput.reset();
    resting = false;
    historyRe.clear();
    historyIm.clear();
    window.clear();
}

} // namespace qv::dsp
