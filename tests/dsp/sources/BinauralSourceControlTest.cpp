#include "dsp/sources/BinauralSourceControl.h"
#include "dsp/LiteralVirtualSource.h"
#include "dsp/MeasuredHrtf.h"
#include "dsp/SignalFixtures.h"
#include "dsp/factory/Factory.h"
#include "dsp/hrtf/HrtfDatabase.h"
#include "dsp/sources/FrequencyDomainBinauralVirtualSourceProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace qv::dsp
{
namespace
{
constexpr std::size_t controlTaps = 256;

// The time-aligned set keeps its interaural differences apart from the responses, so both
// ears' delays and their clamp are exercised.
IHrtfDatabase& controlDatabase()
{
    return testing::measuredHrtf(HrtfDatasetKind::TimeAligned);
}

enum class Form
{
    Live,    // BinauralVirtualSourceProcessor: two ear processors of the factory's
    Spectral // FrequencyDomainBinauralVirtualSourceProcessor: the shared-spectrum ears
};

std::unique_ptr<IBinauralVirtualSourceProcessor> make(Form form)
{
    if (form == Form::Live)
        return Factory().createBinauralVirtualSourceProcessor(controlDatabase());
    return std::make_unique<FrequencyDomainBinauralVirtualSourceProcessor>(controlDatabase());
}

struct ControlDrive
{
    float doppler;
    float cutoffLimitHz;
    bool setsGain; // false: only the distance gives the ears their gain
    // How far round the head the source goes each block: fast enough, and the responses cannot
    // follow the interaural difference, so the lines carry the rest, each ear its own; slowly,
    // and the responses carry it all, so both lines read the same delay.
    float degreesPerBlock = 9.0f;
};

struct Difference
{
    double worst = 0.0;
    double peak = 0.0;
};

// Every form takes its per-block ear settings from the one BinauralSourceControl, so comparing
// the forms with each other would no longer catch a fault in it: each is held to the literal
// algorithm, which spells the per-source steps out on its own.
Difference againstLiteral(IBinauralVirtualSourceProcessor& source, const ControlDrive& drive)
{
    testing::LiteralBinauralSource literal(controlDatabase());
    source.setDoppler(drive.doppler);
    literal.setDoppler(drive.doppler);
    source.setCutoffLimit(drive.cutoffLimitHz);
    literal.setCutoffLimit(drive.cutoffLimitHz);
    if (drive.setsGain)
    {
        source.setGain(0.8f);
        literal.setGain(0.8f);
    }
    Difference difference;
    for (std::size_t b = 0; b < 60; ++b)
    {
        // Round the head, up and down, through the 0.3 m limit and then a jump 10 m away.
        const float azimuth = -120.0f + drive.degreesPerBlock * static_cast<float>(b);
        const float elevation = 40.0f * std::sin(0.2f * static_cast<float>(b));
        const float distance = b < 40 ? 2.5f - 0.06f * static_cast<float>(b) : 12.0f;
        source.setAzimuth(azimuth);
        source.setElevation(elevation);
        source.setDistance(distance);
        source.setDelay(distance / 343.0f * 48000.0f);
        literal.azimuth = azimuth;
        literal.elevation = elevation;
        literal.setDistance(distance);
        literal.targetDelay = distance / 343.0f * 48000.0f;

        std::vector<float> input = testing::makeNoise(controlTaps, static_cast<unsigned>(700 + b));
        const BufferView result = source.process(makeMonoView(input.data(), controlTaps));
        const auto expected = literal.process(input.data());
        for (std::size_t ear = 0; ear < 2; ++ear)
            for (std::size_t i = 0; i < controlTaps; ++i)
            {
                const double want = (*expected[ear])[i];
                difference.worst = std::max(difference.worst, std::abs(result.channels[ear][i] - want));
                difference.peak = std::max(difference.peak, std::abs(want));
            }
    }
    return difference;
}

TEST(BinauralSourceControl, EveryFormMatchesTheLiteralAlgorithm)
{
    const ControlDrive drives[] = {
        {0.0f, 0.0f, true}, {0.6f, 3000.0f, true}, {1.0f, 0.0f, false}, {1.0f, 0.0f, true, 0.2f}};
    for (const Form form : {Form::Live, Form::Spectral})
        for (const ControlDrive& drive : drives)
        {
            const Difference difference = againstLiteral(*make(form), drive);
            const char* name = form == Form::Live ? "live" : "spectral";
            EXPECT_GT(difference.peak, 0.05) << name << ", doppler " << drive.doppler;
            EXPECT_LT(difference.worst, 1e-5 * std::max(difference.peak, 1.0))
                << name << ", doppler " << drive.doppler << ", " << drive.degreesPerBlock << " degrees a block, limit "
                << drive.cutoffLimitHz << " Hz: largest "
                << "difference " << difference.worst << " at peak " << difference.peak;
        }
}

// Both ears of a click from a source held at azimuth 90 (the widest interaural difference) at
// distanceMetres, until blocks have passed.
std::array<std::vector<float>, 2> farClick(Form form, float distanceMetres, std::size_t blocks)
{
    const std::unique_ptr<IBinauralVirtualSourceProcessor> source = make(form);
    source->setGain(1.0f);
    source->setAzimuth(90.0f);
    source->setDistance(distanceMetres);
    source->setDelay(distanceMetres / 343.0f * 48000.0f);
    std::array<std::vector<float>, 2> ears;
    std::vector<float> input(controlTaps, 0.0f);
    input[0] = 1.0f;
    for (std::size_t b = 0; b < blocks; ++b)
    {
        const BufferView out = source->process(makeMonoView(input.data(), controlTaps));
        for (std::size_t ear = 0; ear < 2; ++ear)
            ears[ear].insert(ears[ear].end(), out.channels[ear], out.channels[ear] + controlTaps);
        input[0] = 0.0f;
    }
    return ears;
}

TEST(BinauralSourceControl, AFarSourceArrivesOnTimeAndKeepsItsInterauralDifference)
{
    // Against the same source at 100 m (both filtered alike, air absorption at its floor), each
    // ear of a source beyond the 120 m of four crossings of the largest room arrives within two
    // samples of its travel time later, so the ears stay as far apart. One beyond the farthest
    // image of the largest room arrives at the farthest image's time, its ears still apart.
    const float travelLimit = BinauralSourceControl::maximumTravelDelaySamples;
    ASSERT_GT(travelLimit, 170.0f / 343.0f * 48000.0f);
    const std::size_t blocks = static_cast<std::size_t>(travelLimit) / controlTaps + 3;
    for (const Form form : {Form::Live, Form::Spectral})
    {
        const auto reference = farClick(form, 100.0f, blocks);
        ASSERT_LT(testing::bestLag(reference[1], reference[0]), -20) << "the right ear hears it first";
        for (const float distance : {140.0f, 170.0f, 400.0f})
        {
            SCOPED_TRACE(std::string(form == Form::Live ? "live, " : "spectral, ") + std::to_string(distance) + " m");
            const auto ears = farClick(form, distance, blocks);
            const double later = std::min(distance / 343.0f * 48000.0f, travelLimit) - 100.0f / 343.0f * 48000.0f;
            const long left = testing::bestLag(ears[0], reference[0]);
            const long right = testing::bestLag(ears[1], reference[1]);
            EXPECT_NEAR(static_cast<double>(left), later, 2.0);
            EXPECT_NEAR(static_cast<double>(right), later, 2.0);
            EXPECT_LE(std::abs(left - right), 2);
        }
    }
}

} // namespace
} // namespace qv::dsp
