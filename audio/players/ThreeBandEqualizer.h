#pragma once

#include "core/ports/IEqualizer.h"
#include "dsp/factory/IFactory.h"
#include "dsp/filters/IBiquadFilterProcessor.h"
#include "dsp/processing/IProcessor.h"

#include <cstddef>
#include <memory>

namespace qv::orvela::audio
{

/** One channel of the players' equalizer: a 250 Hz low shelf, a 1 kHz peak (Q 0.9) and a 4 kHz
    high shelf in series, gains as linear factors, all flat at first. The filters keep their
    memory from block to block. process runs on the audio thread and allocates nothing for
    blocks up to the block size; the setters are called on the audio thread by the player's
    command handlers; construction and prepare allocate and never run on the audio thread. */
class ThreeBandEqualizer final : public core::IEqualizer, public dsp::IProcessor
{
public:
    /** The bands' corner and centre frequencies in Hz and their quality factors. */
    static constexpr float lowShelfHz = 250.0f;
    static constexpr float peakHz = 1000.0f;
    static constexpr float peakQ = 0.9f;
    static constexpr float highShelfHz = 4000.0f;
    static constexpr float shelfQ = 0.70710677f;

    /** Builds the three filters through the factory for blocks of up to blockSize frames. */
    ThreeBandEqualizer(double sampleRate, std::size_t blockSize, dsp::IFactory& factory);

    /** Takes effect at once (audio thread), so these always return true. */
    bool setLowGain(float gain) override;
    bool setMidGain(float gain) override;
    bool setHighGain(float gain) override;

    /** Filters channel 0 through low, mid and high; returns one channel of the input's length,
        valid until the next call. */
    dsp::BufferView process(const dsp::BufferView& input) override;

    /** Rebuilds the filters for a new rate and block size with cleared memory; every band keeps
        its gain. */
    void prepare(double sampleRate, std::size_t blockSize, dsp::IFactory& factory);

private:
    void build(double sampleRate, std::size_t blockSize, dsp::IFactory& factory);

    std::unique_ptr<dsp::IBiquadFilterProcessor> low;
    std::unique_ptr<dsp::IBiquadFilterProcessor> mid;
    std::unique_ptr<dsp::IBiquadFilterProcessor> high;
    float lowGain = 1.0f;
    float midGain = 1.0f;
    float highGain = 1.0f;
};

} // namespace qv::orvela::audio
