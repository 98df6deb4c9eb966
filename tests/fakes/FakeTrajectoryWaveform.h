#pragma once

#include "core/views/ITrajectoryWaveform.h"

#include <vector>

namespace qv::orvela::testing
{

/** The levels along the top view's path: records every level list. */
class FakeTrajectoryWaveform : public core::ITrajectoryWaveform
{
public:
    void setWaveform(const std::vector<float>& levels) override { calls.push_back(levels); }

    /** The levels given last (empty before the first call). */
    std::vector<float> getWaveform() const { return calls.empty() ? std::vector<float>{} : calls.back(); }
    const std::vector<std::vector<float>>& getCalls() const { return calls; }

private:
    std::vector<std::vector<float>> calls;
};

} // namespace qv::orvela::testing
