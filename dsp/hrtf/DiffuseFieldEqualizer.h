#pragma once

#include "dsp/convolution/UniformConvolver.h"
#include "dsp/hrtf/IDiffuseFieldEqualizer.h"

#include <cstddef>
#include <vector>

namespace qv::dsp
{

class IFactory;
class IHrtfDatabase;

/** A linear-phase FIR filter of fftSize taps built from the HRTF set's diffuse-field magnitude
    response (Hann-windowed, unit energy), applied compensated for its delay of half the taps.
    apply runs the convolution by FFT (the result equals the direct sum within float rounding, at
    a fraction of its cost on multi-second reverb responses); its FFTs are planned here. */
class DiffuseFieldEqualizer final : public IDiffuseFieldEqualizer
{
public:
    /** Designs the filter; leaves it empty when the database's response has the wrong length.
        Uses the factory only here. */
    DiffuseFieldEqualizer(IHrtfDatabase& hrtf, std::size_t fftSize, IFactory& factory);

    void apply(std::vector<float>& signal) override;

    /** The filter taps, empty when no filter could be designed. */
    const std::vector<float>& getTaps() const noexcept { return taps; }

private:
    std::vector<float> taps;
    UniformConvolver convolver;
    std::vector<float> filtered;
};

} // namespace qv::dsp
