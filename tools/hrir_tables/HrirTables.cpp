/*
 * Builds two float tables of impulse responses on a target grid from a measured set, and writes
 * such tables to disk. The measurements are first aligned in time, then the three around each grid
 * direction are blended, responses and onsets separately. The blend goes into the time-aligned
 * table as it is, and into the raw table after being delayed by its blended onset.
 */
#include "HrirTables.h"

#include "OnsetAlignment.h"
#include "dsp/geometry/SphericalTriangulation.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace qv::hrirtables
{

namespace
{

static_assert(std::endian::native == std::endian::little, "the tables are written in the host's byte order");

// Half the length of the windowed-sinc interpolator that delays a response by a fraction of a
// sample; long enough for a flat response up to about 20 kHz.
constexpr int sincHalfWidth = 16;

// The x axis points to azimuth 0, y to azimuth 90 and z up, so azimuth 90 at elevation 0 gives (0,
// 1, 0). Measured and grid directions both pass through here and so share one frame.
std::array<float, 3> unitVector(double azimuthDegrees, double elevationDegrees)
{
    const double az = azimuthDegrees * std::numbers::pi / 180.0;
    const double el = elevationDegrees * std::numbers::pi / 180.0;
    return {static_cast<float>(std::cos(az) * std::cos(el)), static_cast<float>(std::sin(az) * std::cos(el)),
            static_cast<float>(std::sin(el))};
}

double windowedSinc(double t)
{
    // Beyond this width the cosine window would rise again, so the kernel is cut to zero where the
    // window reaches zero.
    if (std::abs(t) >= sincHalfWidth)
        return 0.0;
    // The limit of sin(x) / x, which would otherwise be 0 / 0 here.
    if (t == 0.0)
        return 1.0;
    const double x = std::numbers::pi * t;
    const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * t / sincHalfWidth);
    return std::sin(x) / x * window;
}

// out[n] = in[n - delay] for a delay of any fraction of a sample; a whole-sample delay is an
// exact shift.
void delayResponse(const double* in, double delaySamples, float* out)
{
    // Rounding down keeps the fraction in [0, 1) for negative delays too: 3.25 splits into 3 and
    // 0.25, -2.25 into -3 and 0.75.
    const double whole = std::floor(delaySamples);
    const double fraction = delaySamples - whole;
    const auto shift = static_cast<long>(whole);
    const auto length = static_cast<long>(tableHrirLength);
    std::array<double, 2 * sincHalfWidth + 1> kernel{};
    for (long j = -sincHalfWidth; j <= sincHalfWidth; ++j)
        kernel[static_cast<std::size_t>(j + sincHalfWidth)] = windowedSinc(static_cast<double>(j) - fraction);
    for (long n = 0; n < length; ++n)
    {
        double sum = 0.0;
        // Taps outside the input count as zero, and whatever is delayed past the last table tap is
        // dropped.
        for (long j = -sincHalfWidth; j <= sincHalfWidth; ++j)
            if (const long k = n - shift - j; k >= 0 && k < length)
                sum += in[k] * kernel[static_cast<std::size_t>(j + sincHalfWidth)];
        out[n] = static_cast<float>(sum);
    }
}

struct BlendedDirection
{
    std::array<double, tableHrirLength> left{};
    std::array<double, tableHrirLength> right{};
    double leftOnset = 0.0;
    double rightOnset = 0.0;
};

// Mixing responses that are already lined up avoids the comb filtering that differing arrival
// times would cause. The onsets are mixed with the same weights: 10, 14 and 18 samples at 0.5,
// 0.25 and 0.25 give 13. Responses shorter than the table keep zeros at the end, longer ones are
// cut.
BlendedDirection blend(const AlignedHrirSet& aligned, const dsp::TriangleWeights& triangle)
{
    BlendedDirection result;
    const std::size_t taps = aligned.length;
    for (int v = 0; v < 3; ++v)
    {
        const std::size_t m = triangle.vertex[v];
        const double w = triangle.weight[v];
        for (std::size_t i = 0; i < taps && i < tableHrirLength; ++i)
        {
            result.left[i] += w * aligned.left[m * taps + i];
            result.right[i] += w * aligned.right[m * taps + i];
        }
        result.leftOnset += w * aligned.leftOnsetSamples[m];
        result.rightOnset += w * aligned.rightOnsetSamples[m];
    }
    return result;
}

// Directions are added in measurement order, so a triangle's vertex numbers serve directly as
// measurement indices in blend().
dsp::SphericalTriangulation triangulate(const MeasuredHrirSet& measured)
{
    std::vector<std::array<float, 3>> directions;
    directions.reserve(measured.size());
    for (std::size_t m = 0; m < measured.size(); ++m)
        directions.push_back(unitVector(measured.azimuthDegrees[m], measured.elevationDegrees[m]));
    return dsp::SphericalTriangulation(directions);
}

} // namespace

HrirTables buildHrirTables(const MeasuredHrirSet& measured, const std::vector<GridDirection>& grid)
{
    const AlignedHrirSet aligned = alignOnsets(measured);
    const dsp::SphericalTriangulation triangulation = triangulate(measured);
    const std::size_t count = grid.size();
    const std::size_t blockSize = count * tableHrirLength;

    HrirTables tables;
    // For 2 grid directions, raw holds 4 + 1024 floats with the left block at 4 and the right at
    // 516; the ITD column moves these to 6 and 518 in timeAligned. The pointers below stay valid
    // only while neither vector is resized.
    tables.raw.assign(2 * count + 2 * blockSize, 0.0f);
    tables.timeAligned.assign(3 * count + 2 * blockSize, 0.0f);
    float* rawLeft = tables.raw.data() + 2 * count;
    float* rawRight = rawLeft + blockSize;
    float* alignedLeft = tables.timeAligned.data() + 3 * count;
    float* alignedRight = alignedLeft + blockSize;

    for (std::size_t i = 0; i < count; ++i)
    {
        const auto direction = unitVector(grid[i].azimuthDegrees, grid[i].elevationDegrees);
        const BlendedDirection d = blend(aligned, triangulation.findTriangle(direction.data()));
        tables.raw[i] = tables.timeAligned[i] = grid[i].azimuthDegrees;
        tables.raw[count + i] = tables.timeAligned[count + i] = grid[i].elevationDegrees;
        // The right ear's onset minus the left's: positive when the left ear is reached first.
        tables.timeAligned[2 * count + i] = static_cast<float>(d.rightOnset - d.leftOnset);
        for (std::size_t t = 0; t < tableHrirLength; ++t)
        {
            alignedLeft[i * tableHrirLength + t] = static_cast<float>(d.left[t]);
            alignedRight[i * tableHrirLength + t] = static_cast<float>(d.right[t]);
        }
        // The onset is the amount alignOnsets() advanced the responses by, so an equal delay puts
        // the arrival back in place. It can be negative, which delayResponse() handles as an
        // advance.
        delayResponse(d.left.data(), d.leftOnset, rawLeft + i * tableHrirLength);
        delayResponse(d.right.data(), d.rightOnset, rawRight + i * tableHrirLength);
    }
    return tables;
}

bool writeTable(const std::string& path, const std::vector<float>& values, std::string& error)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(values.data()),
                  static_cast<std::streamsize>(values.size() * sizeof(float)));
        // Buffered data may fail only when it reaches the file, so the stream is flushed before
        // its state is tested. The enclosing block then closes the file ahead of the rename.
        out.flush();
        if (!out)
        {
            error = "cannot write " + temporary;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = "cannot rename " + temporary + " to " + path;
        return false;
    }
    return true;
}

} // namespace qv::hrirtables
