#include "dsp/convolution/TailConvolver.h"

#include "dsp/hrtf/FrequencyDomainKernels.h"

#include <algorithm>
#include <utility>

namespace qv::dsp
{

void TailConvolver::init(std::size_t tickSize_, std::size_t partitionSize_, RealFft& fft_, const float* segment,
                         std::size_t segmentLength)
{
    reset();
    fft = &fft_;
    tickSize = tickSize_;
    partitionSize = partitionSize_;
    ticksPerPeriod = partitionSize / tickSize;
    rowLength = spectral::alignedRowLength(fft->getComplexSize());
    partitionCount = (segmentLength + partitionSize - 1) / partitionSize;
    // A block of input is in the window for two periods, in the history ring for partitionCount
    // more, and its share is played one and kept in `computing` one period after that; one period
    // of margin covers a silence that began part way into a period.
    settleSamples = (partitionCount + 6) * partitionSize;

    window.resize(2 * partitionSize);
    result.resize(2 * partitionSize);
    playing.resize(partitionSize);
    computing.resize(partitionSize);
    sumRe.resize(rowLength);
    sumIm.resize(rowLength);
    for (AlignedFloatBuffer* table : {&responseRe, &responseIm, &historyRe, &historyIm})
        table->resize(partitionCount * rowLength);

    for (std::size_t k = 0; k < partitionCount; ++k)
    {
        const std::size_t start = k * partitionSize;
        window.clear();
        std::copy_n(segment + start, std::min(partitionSize, segmentLength - start), window.data());
        fft->forward(window.data(), responseRe.data() + k * rowLength, responseIm.data() + k * rowLength);
    }
    window.clear();
}

void TailConvolver::process(const float* input, float* output, std::size_t length) noexcept
{
    if (partitionCount == 0)
    {
        std::fill(output, output + length, 0.0f);
        return;
    }
    const bool silent = silentInput.take(input, length);
    resting = restingEnabled && silent && silentInput.hasLasted(settleSamples);
    if (resting)
    {
        rest(output, length);
        return;
    }
    const std::size_t offset = tick * tickSize + filled;
    std::copy_n(input, length, window.data() + partitionSize + offset);
    std::copy_n(playing.data() + offset, length, output);
    filled += length;
    if (filled == tickSize)
        finishTick();
}

// Everything the stage keeps is zero while it rests, so the transforms, sums and swaps would only
// move zeros around; the tick and period counts still move on, so a wake-up finds the periods
// where they would have been.
void TailConvolver::rest(float* output, std::size_t length) noexcept
{
    std::fill_n(output, length, 0.0f);
    filled += length;
    if (filled < tickSize)
        return;
    filled = 0;
    tick = (tick + 1) % ticksPerPeriod;
    if (tick == 0)
        newestRow = (newestRow + 1) % partitionCount;
}

void TailConvolver::skipSilence(std::size_t length) noexcept
{
    if (!resting)
        return;
    silentInput.addSilence(length);
    filled += length;
    const std::size_t ticks = tick + filled / tickSize;
    filled %= tickSize;
    tick = ticks % ticksPerPeriod;
    newestRow = (newestRow + ticks / ticksPerPeriod) % partitionCount;
}

void TailConvolver::finishTick() noexcept
{
    // Timeline for the partition block q of input (complete at the end of period q): its spectrum
    // is taken on the first tick of period q + 1, the sums are spread over that period's ticks,
    // the inverse transform runs on its last tick, and the result plays during period q + 2.
    filled = 0;
    tick = (tick + 1) % ticksPerPeriod;
    if (tick == 0)
        startPeriod();
    accumulateShare(tick);
    if (tick + 1 == ticksPerPeriod)
    {
        fft->inverse(sumRe.data(), sumIm.data(), result.data());
        std::copy_n(result.data() + partitionSize, partitionSize, computing.data());
    }
}

void TailConvolver::startPeriod() noexcept
{
    std::swap(playing, computing);
    newestRow = (newestRow + 1) % partitionCount;
    fft->forward(window.data(), historyRe.data() + newestRow * rowLength, historyIm.data() + newestRow * rowLength);
    std::copy_n(window.data() + partitionSize, partitionSize, window.data());
    std::fill(window.data() + partitionSize, window.data() + 2 * partitionSize, 0.0f);
    sumRe.clear();
    sumIm.clear();
}

void TailConvolver::accumulateShare(std::size_t share) noexcept
{
    const std::size_t first = share * partitionCount / ticksPerPeriod;
    const std::size_t last = (share + 1) * partitionCount / ticksPerPeriod;
    const std::size_t bins = fft->getComplexSize();
    for (std::size_t k = first; k < last; ++k)
    {
        const std::size_t row = (newestRow + partitionCount - k) % partitionCount;
        spectral::multiplyAccumulate(historyRe.data() + row * rowLength, historyIm.data() + row * rowLength,
                                     responseRe.data() + k * rowLength, responseIm.data() + k * rowLength, sumRe.data(),
                                     sumIm.data(), bins);
    }
}

void TailConvolver::reset() noexcept
{
    partitionCount = 0;
    newestRow = 0;
    tick = 0;
    filled = 0;
    silentInput.reset();
    resting = false;
    historyRe.clear();
    historyIm.clear();
    window.clear();
    sumRe.clear();
    sumIm.clear();
    playing.clear();
    computing.clear();
}

} // namespace qv::dsp
