#include "dsp/hrtf/DiffuseFieldEqualizer.h"

#include "dsp/convolution/RealFft.h"
#include "dsp/factory/IFactory.h"
#include "dsp/hrtf/IHrtfDatabase.h"

#include <algorithm>
#include <cmath>

namespace qv::dsp
{
namespace
{
// Zero-phase magnitudes with alternating signs: a linear phase that centres the impulse response
// at fftSize / 2, so the filter is symmetric and can be windowed.
std::vector<float> centredImpulseResponse(const std::vector<float>& magnitudes, std::size_t fftSize)
{
    RealFft fft(fftSize);
    std::vector<float> real(magnitudes.size());
    const std::vector<float> imag(magnitudes.size(), 0.0f);
    for (std::size_t k = 0; k < magnitudes.size(); ++k)
        real[k] = (k % 2 == 0) ? magnitudes[k] : -magnitudes[k];
    std::vector<float> impulse(fftSize, 0.0f);
    fft.inverse(real.data(), imag.data(), impulse.data());
    return impulse;
}

void normaliseEnergy(std::vector<float>& samples)
{
    double energy = 0.0;
    for (float sample : samples)
        energy += static_cast<double>(sample) * sample;
    if (energy <= 0.0)
        return;
    const double scale = 1.0 / std::sqrt(energy);
    for (float& sample : samples)
        sample = static_cast<float>(sample * scale);
}
} // namespace

DiffuseFieldEqualizer::DiffuseFieldEqualizer(IHrtfDatabase& hrtf, std::size_t fftSize, IFactory& factory)
{
    const std::size_t binCount = fftSize / 2 + 1;
    const std::vector<float> magnitudes = hrtf.getDiffuseFieldResponse(binCount);
    if (magnitudes.size() != binCount)
        return;

    std::vector<float> impulse = centredImpulseResponse(magnitudes, fftSize);
    const auto window = factory.createHannWindowProcessor();
    const BufferView windowed = window->process(makeMonoView(impulse.data(), impulse.size()));
    if (windowed.numChannels > 0)
        taps.assign(windowed.channels[0], windowed.channels[0] + windowed.numFrames);
    normaliseEnergy(taps);
    convolver.prepare(taps.size());
}

void DiffuseFieldEqualizer::apply(std::vector<float>& signal)
{
    if (signal.empty() || taps.empty())
        return;
    // out[i] = sum over j of h[j] * s[i + L/2 - j] over the indices inside the signal: the linear
    // convolution of the signal (zero outside it) read L/2 samples late.
    const std::size_t delay = taps.size() / 2;
    filtered.assign(signal.size() + delay, 0.0f);
    std::copy(signal.begin(), signal.end(), filtered.begin());
    convolver.init(taps.size(), taps.data(), taps.size());
    convolver.process(filtered.data(), filtered.data(), filtered.size());
    std::copy(filtered.begin() + static_cast<std::ptrdiff_t>(delay), filtered.end(), signal.begin());
}

} // namespace qv::dsp
