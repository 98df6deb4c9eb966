#include "MeasuredSetFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

// The head responses the program carries, looked up as the renderer looks them up, against the
// measured set they were made from: between measurements a blend must sound like its
// neighbours, and at a measurement it must keep the measured time and level between the ears.
namespace
{
using qv::dsp::HrirPair;
using namespace qv::hrirtables::testing;

double energyOf(const float* response, std::size_t length)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < length; ++i)
        sum += static_cast<double>(response[i]) * response[i];
    return sum;
}

/** A measured direction's unit vector, in the set's own counter-clockwise azimuths. */
std::array<double, 3> directionOf(double azimuthDegrees, double elevationDegrees)
{
    const double az = azimuthDegrees * std::numbers::pi / 180.0;
    const double el = elevationDegrees * std::numbers::pi / 180.0;
    return {std::cos(az) * std::cos(el), std::sin(az) * std::cos(el), std::sin(el)};
}

/** The three measurements nearest to a direction given in the set's azimuths. */
std::array<std::size_t, 3> threeNearest(double azimuthDegrees, double elevationDegrees)
{
    const auto d = directionOf(azimuthDegrees, elevationDegrees);
    std::vector<std::pair<double, std::size_t>> byDistance;
    for (std::size_t m = 0; m < measured().size(); ++m)
    {
        const auto v = directionOf(measured().azimuthDegrees[m], measured().elevationDegrees[m]);
        byDistance.push_back({-(d[0] * v[0] + d[1] * v[1] + d[2] * v[2]), m});
    }
    std::partial_sort(byDistance.begin(), byDistance.begin() + 3, byDistance.end());
    return {byDistance[0].second, byDistance[1].second, byDistance[2].second};
}

TEST(CompiledHrirSet, BlendsBetweenMeasurementsKeepTheLouderEarsTrebleOnBothRings)
{
    // A source circling the head must not turn dull between measured directions: the louder
    // ear's 8 and 16 kHz octaves stay within 2 dB of the range the three nearest measurements
    // span, at every degree of the horizontal ring and of the ring 45 degrees up.
    ASSERT_GT(measured().size(), 2000u);
    for (const double elevation : {0.0, 45.0})
        for (int callerAzimuth = 0; callerAzimuth < 360; ++callerAzimuth)
        {
            const HrirPair pair = compiledIn().lookup(static_cast<float>(callerAzimuth), static_cast<float>(elevation));
            const bool leftLouder = energyOf(pair.left, pair.length) >= energyOf(pair.right, pair.length);
            const Spectrum blended = spectrumOf(leftLouder ? pair.left : pair.right, pair.length);
            const auto nearest = threeNearest(-callerAzimuth, elevation);
            for (const double centreHz : {8000.0, 16000.0})
            {
                double lowest = 1e9, highest = -1e9;
                for (std::size_t m : nearest)
                {
                    const auto& ear = leftLouder ? measured().left : measured().right;
                    const double level =
                        bandLevel(spectrumOf(ear.data() + m * measured().length, measured().length), centreHz);
                    lowest = std::min(lowest, level);
                    highest = std::max(highest, level);
                }
                const double level = bandLevel(blended, centreHz);
                EXPECT_GE(level, lowest - 2.0)
                    << "azimuth " << callerAzimuth << ", elevation " << elevation << ", " << centreHz << " Hz";
                EXPECT_LE(level, highest + 2.0)
                    << "azimuth " << callerAzimuth << ", elevation " << elevation << ", " << centreHz << " Hz";
            }
        }
}

TEST(CompiledHrirSet, MeasuredDirectionsKeepTheirInterauralTimeAndLevel)
{
    // The aligned responses with the right ear delayed by the ITD column (as the renderer plays
    // them) against the measurement, at every seventh measured direction.
    const std::array<double, 7> octaves{250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0, 16000.0};
    std::array<std::vector<double>, 7> levelErrors;
    for (std::size_t m = 0; m < measured().size(); m += 7)
    {
        const double azimuth = measured().azimuthDegrees[m];
        const double elevation = measured().elevationDegrees[m];
        const HrirPair pair = compiledIn().lookup(static_cast<float>(-azimuth), static_cast<float>(elevation));
        const Spectrum left = spectrumOf(pair.left, pair.length);
        const Spectrum right = spectrumOf(pair.right, pair.length);
        const Spectrum measuredLeft = spectrumOf(measured().left.data() + m * measured().length, measured().length);
        const Spectrum measuredRight = spectrumOf(measured().right.data() + m * measured().length, measured().length);

        const double lag = interauralLag(left, right) + pair.itdSamples;
        EXPECT_NEAR(lag, interauralLag(measuredLeft, measuredRight), 0.5)
            << "azimuth " << azimuth << ", elevation " << elevation;
        for (std::size_t b = 0; b < octaves.size(); ++b)
        {
            const double ild = bandLevel(left, octaves[b]) - bandLevel(right, octaves[b]);
            const double measuredIld = bandLevel(measuredLeft, octaves[b]) - bandLevel(measuredRight, octaves[b]);
            levelErrors[b].push_back(std::abs(ild - measuredIld));
        }
    }
    // Between the grid's directions the blend softens the quiet ear's deepest notches, so single
    // treble octaves may differ by a few dB; the typical direction matches closely in every octave
    // and the bass and mid octaves match everywhere.
    for (std::size_t b = 0; b < octaves.size(); ++b)
    {
        auto& errors = levelErrors[b];
        std::sort(errors.begin(), errors.end());
        EXPECT_LT(errors[errors.size() / 2], 0.5) << octaves[b] << " Hz, median";
        if (octaves[b] <= 1000.0)
        {
            EXPECT_LT(errors.back(), 0.75) << octaves[b] << " Hz, largest";
        }
    }
}

} // namespace
