#include "dsp/sources/BinauralSourceControl.h"
#include "dsp/LiteralVirtualSource.h"
#include "dsp/SignalFixtures.h"
#include "dsp/factory/Factory.h"
#include "dsp/hrtf/HrtfDatabase.h"
#include "dsp/sources/FrequencyDomainBinauralVirtualSourceProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace qv::dsp
{
namespace
{
constexpr std::size_t controlTaps = 256;

// The time-aligned set keeps its interaural differences apart from the responses, so both
// ears' delays and their clamp are exercised. Built once: the set's hull is costly.
IHrtfDatabase& controlDatabase()
{
    static Factory factory;
    static HrtfDatabase hrtf(48000.0, HrtfDatasetKind::TimeAligned, factory);
    return hrtf;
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

} // namespace
} // namespace qv::dsp
