#include "MeasuredSetFixtures.h"

#include "dsp/acoustics/SpeedOfSound.h"
#include "dsp/filters/LowPassProcessor.h"
#include "dsp/hrtf/NearFieldFilterProcessor.h"
#include "dsp/sources/BinauralSourceControl.h"
#include "dsp/sources/FrequencyDomainBinauralVirtualSourceProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

// The head responses as a render plays them: a static source driven as the offline renderer
// drives its direct sound, answering one click, against the measurements. What the source adds
// on purpose (air absorption, the near-field shelf, the distance law) is applied to the
// measurement too, so what remains is what the source adds by accident.
namespace
{
using namespace qv::hrirtables::testing;

constexpr std::size_t renderBlockFrames = 256;
constexpr auto speedOfSound = static_cast<float>(qv::dsp::kSpeedOfSoundMetresPerSecond);
constexpr double thirdOctave = 1.0 / 3.0;

struct EarSpectra
{
    Spectrum left, right;
};

/** Both ears' answer to a click at sample 0, over analysisSize samples (travel delay included).
    Azimuth as the renderer gets it: clockwise, 90 on the listener's right. */
EarSpectra renderClick(float callerAzimuth, float elevation, float distanceMetres)
{
    qv::dsp::FrequencyDomainBinauralVirtualSourceProcessor source(compiledIn());
    source.setGain(1.0f);
    source.setCutoffLimit(0.0f);
    source.setDoppler(0.0f);
    std::vector<float> left, right, block(renderBlockFrames, 0.0f);
    for (std::size_t b = 0; b * renderBlockFrames < analysisSize; ++b)
    {
        block[0] = b == 0 ? 1.0f : 0.0f;
        source.setAzimuth(callerAzimuth);
        source.setElevation(elevation);
        source.setDistance(distanceMetres);
        source.setDelay(distanceMetres / speedOfSound * static_cast<float>(sampleRate));
        const qv::dsp::BufferView out = source.process(qv::dsp::makeMonoView(block.data(), renderBlockFrames));
        left.insert(left.end(), out.channels[0], out.channels[0] + renderBlockFrames);
        right.insert(right.end(), out.channels[1], out.channels[1] + renderBlockFrames);
    }
    return {spectrumOf(left.data(), left.size()), spectrumOf(right.data(), right.size())};
}

/** A measured response as the source colours it on purpose at that distance: the air-absorption
    low-pass, the near-field shelf of that ear and the distance law. */
Spectrum measuredAsRendered(const double* response, float distanceMetres, float lateral)
{
    std::vector<float> samples(renderBlockFrames, 0.0f);
    for (std::size_t i = 0; i < measured().length && i < renderBlockFrames; ++i)
        samples[i] = static_cast<float>(response[i]);
    qv::dsp::Factory factory;
    qv::dsp::LowPassProcessor lowPass(static_cast<float>(sampleRate), renderBlockFrames);
    lowPass.setCutoff(std::clamp(20000.0f * std::exp(-0.05f * distanceMetres), 1000.0f, 24000.0f));
    qv::dsp::NearFieldFilterProcessor shelf(static_cast<float>(sampleRate), renderBlockFrames, factory);
    shelf.setGain(qv::dsp::BinauralSourceControl::nearFieldGain(distanceMetres, lateral));
    const qv::dsp::BufferView filtered =
        shelf.process(lowPass.process(qv::dsp::makeMonoView(samples.data(), renderBlockFrames)));
    std::vector<float> scaled(filtered.channels[0], filtered.channels[0] + renderBlockFrames);
    for (float& sample : scaled)
        sample /= std::max(distanceMetres, 0.3f);
    return spectrumOf(scaled.data(), scaled.size());
}

/** The lateral component the source gives a direction (caller azimuth, degrees). */
float lateralOf(float callerAzimuth, float elevation)
{
    const double toRadians = std::numbers::pi / 180.0;
    return static_cast<float>(std::cos(elevation * toRadians) * std::sin(callerAzimuth * toRadians));
}

/** Measured directions that the compiled-in grid holds, so that a lookup there returns the
    measurement itself and not a blend of its neighbours (within 0.05 degrees: the grid rounds
    elevations such as 35.26 to 35.3). */
std::vector<std::size_t> measurementsOnTheGrid()
{
    constexpr std::array<double, 22> rings{-81.0, -75.0, -64.8, -60.0, -54.0, -45.0, -35.3, -30.0, -25.0, -17.5, -15.0,
                                           0.0,   15.0,  17.5,  25.0,  30.0,  35.3,  45.0,  54.0,  60.0,  64.8,  75.0};
    std::vector<std::size_t> found;
    for (std::size_t m = 0; m < measured().size(); ++m)
    {
        const double elevation = measured().elevationDegrees[m];
        const double steps = measured().azimuthDegrees[m] / 0.9;
        const bool onRing =
            std::any_of(rings.begin(), rings.end(), [&](double ring) { return std::abs(ring - elevation) < 0.05; });
        if (onRing && std::abs(steps - std::round(steps)) < 0.05)
            found.push_back(m);
    }
    return found;
}

/** The measurement at a direction given in the set's own (counter-clockwise) azimuths. */
std::size_t measurementAt(double azimuth, double elevation)
{
    for (std::size_t m = 0; m < measured().size(); ++m)
        if (std::abs(measured().azimuthDegrees[m] - azimuth) < 1e-3 &&
            std::abs(measured().elevationDegrees[m] - elevation) < 1e-3)
            return m;
    ADD_FAILURE() << "no measurement at azimuth " << azimuth << ", elevation " << elevation;
    return 0;
}

const double* measuredLeft(std::size_t m)
{
    return measured().left.data() + m * measured().length;
}

const double* measuredRight(std::size_t m)
{
    return measured().right.data() + m * measured().length;
}

TEST(RenderedHrir, TrebleBalanceOfTheEarsHoldsWhileTheSourceMovesBySubSampleSteps)
{
    // A static source moved away from 1.5 m in eighths of a sample (0.9 mm): the travel delay's
    // fraction runs once round, and the level difference between the ears at 16 kHz must stay
    // put, whatever fraction each ear's own delay carries.
    constexpr float step = speedOfSound / static_cast<float>(sampleRate) / 8.0f;
    for (const float azimuth : {30.0f, 90.0f, 180.0f, 270.0f})
    {
        double lowest = 1e9, highest = -1e9;
        for (int k = 0; k <= 8; ++k)
        {
            const EarSpectra ears = renderClick(azimuth, 0.0f, 1.5f + static_cast<float>(k) * step);
            const double difference =
                bandLevel(ears.left, 16000.0, thirdOctave) - bandLevel(ears.right, 16000.0, thirdOctave);
            lowest = std::min(lowest, difference);
            highest = std::max(highest, difference);
        }
        EXPECT_LT(highest - lowest, 1.0) << "azimuth " << azimuth << ": the 16 kHz level difference swings by "
                                         << highest - lowest << " dB";
    }
}

TEST(RenderedHrir, MeasuredDirectionsKeepEachEarsTrebleAndTheirInterauralTime)
{
    // At the measured directions the grid holds, 1.5 m away: each ear's 8 and 16 kHz octaves
    // within 1 dB of the measurement (coloured as the source colours it on purpose), and the
    // delay between the ears within half a sample of the measured one.
    constexpr float distance = 1.5f;
    const std::vector<std::size_t> directions = measurementsOnTheGrid();
    ASSERT_GE(directions.size(), 8u);
    for (const std::size_t m : directions)
    {
        const auto callerAzimuth = static_cast<float>(-measured().azimuthDegrees[m]);
        const auto elevation = static_cast<float>(measured().elevationDegrees[m]);
        const float lateral = lateralOf(callerAzimuth, elevation);
        const EarSpectra rendered = renderClick(callerAzimuth, elevation, distance);
        const Spectrum wantLeft = measuredAsRendered(measuredLeft(m), distance, -lateral);
        const Spectrum wantRight = measuredAsRendered(measuredRight(m), distance, lateral);
        for (const double centreHz : {8000.0, 16000.0})
        {
            EXPECT_NEAR(bandLevel(rendered.left, centreHz), bandLevel(wantLeft, centreHz), 1.0)
                << "left ear, " << centreHz << " Hz, azimuth " << callerAzimuth << ", elevation " << elevation;
            EXPECT_NEAR(bandLevel(rendered.right, centreHz), bandLevel(wantRight, centreHz), 1.0)
                << "right ear, " << centreHz << " Hz, azimuth " << callerAzimuth << ", elevation " << elevation;
        }
        EXPECT_NEAR(interauralLag(rendered.left, rendered.right), interauralLag(wantLeft, wantRight), 0.5)
            << "azimuth " << callerAzimuth << ", elevation " << elevation;
    }
}

TEST(RenderedHrir, FrontBackCueFollowsTheMeasurements)
{
    // What tells front from back: the right ear's level ahead minus its level behind, third-octave
    // by third-octave from 500 Hz to 16 kHz, against the same difference measured.
    constexpr float distance = 1.5f;
    const EarSpectra ahead = renderClick(0.0f, 0.0f, distance);
    const EarSpectra behind = renderClick(180.0f, 0.0f, distance);
    const std::size_t front = measurementAt(0.0, 0.0);
    const std::size_t back = measurementAt(180.0, 0.0);
    const Spectrum measuredAhead = measuredAsRendered(measuredRight(front), distance, 0.0f);
    const Spectrum measuredBehind = measuredAsRendered(measuredRight(back), distance, 0.0f);
    double squares = 0.0;
    int bands = 0;
    for (double centreHz = 500.0; centreHz < 17000.0; centreHz *= std::pow(2.0, thirdOctave), ++bands)
    {
        const double cue =
            bandLevel(ahead.right, centreHz, thirdOctave) - bandLevel(behind.right, centreHz, thirdOctave);
        const double measuredCue =
            bandLevel(measuredAhead, centreHz, thirdOctave) - bandLevel(measuredBehind, centreHz, thirdOctave);
        squares += (cue - measuredCue) * (cue - measuredCue);
    }
    const double rmsError = std::sqrt(squares / bands);
    EXPECT_LE(rmsError, 0.2) << "the front-back cue is off by " << rmsError << " dB rms over " << bands << " bands";
}

} // namespace
