#pragma once

#include "core/views/IStereoWidthAxis.h"

#include <vector>

namespace qv::orvela::testing
{

/** The stereo-width time axis: records every duration as given. */
class FakeStereoWidthAxis : public core::IStereoWidthAxis
{
public:
    void setDuration(float seconds) override { calls.push_back(seconds); }

    /** The duration given last (0 before the first call). */
    float getDuration() const { return calls.empty() ? 0.0f : calls.back(); }
    const std::vector<float>& getCalls() const { return calls; }

private:
    std::vector<float> calls;
};

} // namespace qv::orvela::testing
