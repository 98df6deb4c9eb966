#pragma once

#include <vector>

namespace qv::dsp
{

/** Gives a signal the diffuse-field colouring of the HRTF set, without shifting it in time. */
class IDiffuseFieldEqualizer
{
public:
    virtual ~IDiffuseFieldEqualizer() = default;

    /** Replaces the signal by its filtered version of the same length, aligned with the input;
        an empty signal, or an equalizer without a filter, leaves it unchanged. */
    virtual void apply(std::vector<float>& signal) = 0;
};

} // namespace qv::dsp
