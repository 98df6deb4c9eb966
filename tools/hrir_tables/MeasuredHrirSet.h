#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qv::hrirtables
{

/** The measured head-related impulse responses as read from a SOFA file (SimpleFreeFieldHRIR):
    one direction per measurement, left and right ear, as stored (no resampling, no gain change).
    Azimuths run counter-clockwise seen from above (90 is the listener's left). */
struct MeasuredHrirSet
{
    /** Azimuth of each measurement in degrees, counter-clockwise. */
    std::vector<double> azimuthDegrees;
    /** Elevation of each measurement in degrees, positive upward. */
    std::vector<double> elevationDegrees;
    /** Left-ear responses, measurement-major, `length` taps each. */
    std::vector<double> left;
    /** Right-ear responses, laid out as `left`. */
    std::vector<double> right;
    /** Taps per response. */
    std::size_t length = 0;

    /** Number of measured directions. */
    std::size_t size() const noexcept { return azimuthDegrees.size(); }
};

/** Reads a SOFA file with libmysofa's raw loader. Accepts only two-receiver sets at 48000 Hz
    with spherical source positions; returns false with a message otherwise. */
bool loadMeasuredHrirSet(const std::string& path, MeasuredHrirSet& set, std::string& error);

} // namespace qv::hrirtables
