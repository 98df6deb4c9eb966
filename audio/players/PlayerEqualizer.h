#pragma once

#include "dsp/filters/BiquadCoefficients.h"

#include <array>
#include <cstddef>
#include <vector>

namespace qv::orvela::audio
{

/** The equalizer of one sample player: the same low shelf, peak and high shelf as
    ThreeBandEqualizer, run over the player's four channels at once (binaural left and right, dry
    left and right). The four channels always share their gains, so they share coefficients too;
    each keeps its own filter memory, and the four run side by side in the lanes of one vector,
    which costs about as much as filtering a single channel. The filters evaluate the same
    expressions in the same order as ThreeBandEqualizer's, so a lane's output matches that
    equalizer's output for the same input.
    Thread: construction and prepare allocate (never on the audio thread); the setters and
    process run on the audio thread and allocate nothing. */
class PlayerEqualizer
{
public:
    /** Lanes filtered together. */
    static constexpr std::size_t laneCount = 4;

    /** Flat bands and cleared memory for blocks of up to blockSize frames. */
    PlayerEqualizer(double sampleRate, std::size_t blockSize);

    /** Clears the memory and resizes for a new rate and block size; the gains stay. */
    void prepare(double sampleRate, std::size_t blockSize);

    /** Forgets the filters' memory, so that the next frame is filtered as if after silence.
        Thread: audio thread. */
    void clearMemory() noexcept { state = {}; }

    /** Band gains as linear factors; they take effect on the next sample. */
    void setLowGain(float gain) noexcept;
    void setMidGain(float gain) noexcept;
    void setHighGain(float gain) noexcept;

    /** Filters frames samples (at most the block size) of every lane in place, continuing from
        the last call. A null lane has no input this time: its memory stays as it was, as if it
        had not been called. */
    void process(const std::array<float*, laneCount>& lanes, std::size_t frames) noexcept;

private:
    // The cascade's memory per lane: the last two inputs and each band's last two outputs (a
    // band's last inputs are the previous band's last outputs, so they are not kept twice).
    struct LaneState
    {
        std::array<float, laneCount> x1{}, x2{};
        std::array<std::array<float, laneCount>, 3> y1{}, y2{};
    };

    void design() noexcept;

    float sampleRate;
    float lowGain = 1.0f, midGain = 1.0f, highGain = 1.0f;
    std::array<dsp::BiquadCoefficients, 3> bands;
    LaneState state{};
    std::vector<float> idleLane;
};

} // namespace qv::orvela::audio
