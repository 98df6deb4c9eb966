/*
 * Runs one channel through three filters in series and keeps each band's gain beside its filter,
 * because a new rate or block size replaces the filters and build must hand the gains on to the
 * new ones.
 */
#include "audio/players/ThreeBandEqualizer.h"

namespace qv::orvela::audio
{

ThreeBandEqualizer::ThreeBandEqualizer(double sampleRate, std::size_t blockSize, dsp::IFactory& factory)
{
    build(sampleRate, blockSize, factory);
}

void ThreeBandEqualizer::build(double sampleRate, std::size_t blockSize, dsp::IFactory& factory)
{
    const auto rate = static_cast<float>(sampleRate);
    // On a rebuild each assignment destroys the old filter, and its memory of past samples goes
    // with it.
    low = factory.createBiquadFilterProcessor(dsp::BiquadFilterType::LowShelf, rate, blockSize);
    mid = factory.createBiquadFilterProcessor(dsp::BiquadFilterType::Peak, rate, blockSize);
    high = factory.createBiquadFilterProcessor(dsp::BiquadFilterType::HighShelf, rate, blockSize);
    low->setFrequency(lowShelfHz);
    low->setQ(shelfQ);
    mid->setFrequency(peakHz);
    mid->setQ(peakQ);
    high->setFrequency(highShelfHz);
    high->setQ(shelfQ);
    // At construction these are the initial 1.0 factors; on a later prepare, whatever the setters
    // stored last.
    low->setGain(lowGain);
    mid->setGain(midGain);
    high->setGain(highGain);
}

void ThreeBandEqualizer::prepare(double sampleRate, std::size_t blockSize, dsp::IFactory& factory)
{
    build(sampleRate, blockSize, factory);
}

bool ThreeBandEqualizer::setLowGain(float gain)
{
    lowGain = gain;
    low->setGain(gain);
    return true;
}

bool ThreeBandEqualizer::setMidGain(float gain)
{
    midGain = gain;
    mid->setGain(gain);
    return true;
}

bool ThreeBandEqualizer::setHighGain(float gain)
{
    highGain = gain;
    high->setGain(gain);
    return true;
}

dsp::BufferView ThreeBandEqualizer::process(const dsp::BufferView& input)
{
    // Evaluated from the inside out: low filters first.
    return high->process(mid->process(low->process(input)));
}

} // namespace qv::orvela::audio
