#pragma once

#include "core/views/ISourceWaveform.h"

#include <vector>

namespace qv::orvela::testing
{

/** The inspector's source waveform: records the channels it was given. */
class FakeSourceWaveform : public core::ISourceWaveform
{
public:
    void setChannels(const std::vector<std::vector<float>>& newChannels) override
    {
        channels = newChannels;
        ++callCount;
    }

    const std::vector<std::vector<float>>& getChannels() const { return channels; }
    int getCallCount() const { return callCount; }

private:
    std::vector<std::vector<float>> channels;
    int callCount = 0;
};

} // namespace qv::orvela::testing
