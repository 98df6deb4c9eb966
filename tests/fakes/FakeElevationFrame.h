#pragma once

#include "core/views/IElevationFrame.h"

#include <vector>

namespace qv::orvela::testing
{

/** The elevation view's frame: records every room height. */
class FakeElevationFrame : public core::IElevationFrame
{
public:
    void setRoomHeight(float metres) override { calls.push_back(metres); }

    /** The height shown now (0 before the first call). */
    float getRoomHeight() const { return calls.empty() ? 0.0f : calls.back(); }
    const std::vector<float>& getCalls() const { return calls; }

private:
    std::vector<float> calls;
};

} // namespace qv::orvela::testing
