#pragma once

#include "core/views/IStatsDisplay.h"

#include <string>

namespace qv::orvela::testing
{

/** The inspector's STATS rows: records the last text of each row and the number of calls. */
class FakeStatsDisplay : public core::IStatsDisplay
{
public:
    void setPathLength(const std::string& text) override { record(pathLength, text); }
    void setAscentDescent(const std::string& text) override { record(ascentDescent, text); }
    void setSpeed(const std::string& text) override { record(speed, text); }
    void setCentroid(const std::string& text) override { record(centroid, text); }

    const std::string& getPathLength() const { return pathLength; }
    const std::string& getAscentDescent() const { return ascentDescent; }
    const std::string& getSpeed() const { return speed; }
    const std::string& getCentroid() const { return centroid; }
    /** Number of setter calls of all four rows together. */
    int getCallCount() const { return callCount; }

private:
    void record(std::string& row, const std::string& text)
    {
        row = text;
        ++callCount;
    }

    std::string pathLength;
    std::string ascentDescent;
    std::string speed;
    std::string centroid;
    int callCount = 0;
};

} // namespace qv::orvela::testing
