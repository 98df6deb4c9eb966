#pragma once

#include <vector>

namespace qv::orvela::core
{

/** The sound's levels drawn along the path in the top view. Message thread only. */
class ITrajectoryWaveform
{
public:
    virtual ~ITrajectoryWaveform() = default;

    /** Sets the levels, index i at path fraction i / (count - 1); an empty list draws none. */
    virtual void setWaveform(const std::vector<float>& levels) = 0;
};

} // namespace qv::orvela::core
