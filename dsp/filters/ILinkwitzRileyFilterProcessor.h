#pragma once

#include <vector>

namespace qv::dsp
{

/** A two-way crossover: splits a signal into a low and a high band, each a fourth-order slope
    at the crossover frequency. Keeps its filter memory from call to call. */
class ILinkwitzRileyFilterProcessor
{
public:
    virtual ~ILinkwitzRileyFilterProcessor() = default;

    /** Sets the crossover frequency in Hz (clamped by the underlying filters). */
    virtual void setCrossoverFrequency(float frequencyHz) = 0;
    /** Fills low and high (resized to the input's length) with the two bands of input. */
    virtual void split(const std::vector<float>& input, std::vector<float>& low, std::vector<float>& high) = 0;
};

} // namespace qv::dsp
