#pragma once

#include <vector>

namespace qv::orvela::core
{

/** The inspector's waveform of a gesture's untrimmed source sound. Message thread only. */
class ISourceWaveform
{
public:
    virtual ~ISourceWaveform() = default;

    /** Shows the samples of every channel; an empty list shows an empty waveform. */
    virtual void setChannels(const std::vector<std::vector<float>>& channels) = 0;
};

} // namespace qv::orvela::core
