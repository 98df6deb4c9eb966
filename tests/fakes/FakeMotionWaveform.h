#pragma once

#include "core/views/IMotionWaveform.h"

#include <vector>

namespace qv::orvela::testing
{

/** The waveform behind a curve editor: records the channels it was given. */
class FakeMotionWaveform : public core::IMotionWaveform
{
public:
    void setWaveform(const std::vector<std::vector<float>>& newChannels) override
    {
        channels = newChannels;
        ++callCount;
    }

    const std::vector<std::vector<float>>& getWaveform() const { return channels; }
    int getCallCount() const { return callCount; }

private:
    std::vector<std::vector<float>> channels;
    int callCount = 0;
};

} // namespace qv::orvela::testing
