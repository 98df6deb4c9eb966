#pragma once

#include "dsp/buffers/AlignedFloatBuffer.h"
#include "dsp/convolution/WeightedBlockSpectra.h"
#include "dsp/filters/BiquadCoefficients.h"
#include "dsp/filters/WindowedSincDelayLine.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/sources/BinauralSourceControl.h"
#include "dsp/sources/BinauralSourceWorkspace.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace qv::dsp
{

/** A binaural virtual source for renders in which many sources hear the same block, such as the
    image sources of a room. Its settings and what they give each ear are those of every binaural
    source (the BinauralSourceControl it is); its ears compute what BinauralVirtualSourceProcessor's
    compute (the same response filtering, gliding FFT convolution, ramped fractional delay and
    gain, within float rounding), but take the block's weighted spectra ready made, borrow their
    FFT and scratch from the calling thread's workspace, and add into the caller's sums.
    That leaves each ear one forward and one inverse transform per block instead of four.
    Its delay lines are allocated on its first block, so sources that never sound cost little. */
class SharedSpectrumBinauralSource : public BinauralSourceControl
{
public:
    /** A source for blocks (and responses) of blockSize samples, silent until a gain or a
        distance is set. */
    explicit SharedSpectrumBinauralSource(std::size_t blockSize);

    // A copy would write into the original's delay lines.
    SharedSpectrumBinauralSource(const SharedSpectrumBinauralSource&) = delete;
    SharedSpectrumBinauralSource& operator=(const SharedSpectrumBinauralSource&) = delete;

    /** Floats of zeroed memory that the delay lines (both ears) of one source for blocks of
        blockSize samples take. */
    static std::size_t delayLineFloats(std::size_t blockSize) noexcept;

    /** Hands the source delayLineFloats(blockSize) floats of zeroed memory for its delay lines,
        to be used from its first block on; the memory must outlive the source. Many sources can
        then share one large allocation instead of each clearing its own. Without it the source
        allocates its delay lines on its first block. */
    void useDelayLineMemory(float* zeroed) noexcept;

    /** Renders one block, whose spectra are in input, and adds the ears into left and right
        (blockSize samples each). Looks the responses up in hrtf on the calling thread. */
    void accumulate(IHrtfDatabase& hrtf, const WeightedBlockSpectra& input, BinauralSourceWorkspace& workspace,
                    float* left, float* right);

    /** The same for two sources of one block size at once, first then second, each with its own
        settings: the result of calling accumulate on each, to the last bit, but their responses
        are filtered side by side, in little more time than one. */
    static void accumulateTwo(SharedSpectrumBinauralSource& first, SharedSpectrumBinauralSource& second,
                              IHrtfDatabase& hrtf, const WeightedBlockSpectra& input,
                              BinauralSourceWorkspace& workspace, float* left, float* right);

private:
    struct Biquad
    {
        BiquadCoefficients coefficients;
        float designedFor = -1.0f; // the cutoff or gain the coefficients were made for
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    };

    struct Ear
    {
        explicit Ear(std::size_t frames);

        Biquad lowPass;   // air absorption, restarted for every response
        Biquad nearField; // 700 Hz shelf, its memory runs on from one block's response to the next
        AlignedFloatBuffer oldRe, oldIm, newRe, newIm; // spectra of the last and this block's responses
        std::vector<float> tail;                       // convolution overlap into the next block
        WindowedSincDelayLine line;
        // This block's settings, taken from the control, and the last block's, to ramp from.
        float gain = 0.0f, previousGain = 0.0f;
        float delaySamples = 0.0f, previousDelaySamples = 0.0f;
        float cutoffHz = 0.0f;
        float nearFieldGain = 1.0f;
        bool initialised = false;
    };

    // One ear's response to filter: the ear whose filters it goes through, the response and where
    // the result goes.
    struct EarToFilter
    {
        Ear* ear;
        const float* hrir;
        float* filtered;
    };

    BlockSettings startBlock(IHrtfDatabase& hrtf);
    void processEar(Ear& ear, float* filtered, const WeightedBlockSpectra& input, BinauralSourceWorkspace& workspace,
                    float* sum);
    static void redesign(Ear& ear) noexcept;
    template <std::size_t count>
    static void filterResponses(const std::array<EarToFilter, count>& ears, std::size_t taps) noexcept;
    void convolve(Ear& ear, const WeightedBlockSpectra& input, BinauralSourceWorkspace& workspace) const noexcept;

    std::size_t blockSize;
    Ear left, right;
};

} // namespace qv::dsp
