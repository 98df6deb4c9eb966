// Measures how a moving source's treble follows a static source's at the same place, through the
// offline renderer (direct sound only, Doppler 100 %, 1.5 m away on the ears' level):
// - orbits of 12, 4, 2 and 1 s a turn playing the third octave around 16 kHz: each block's level
//   in each ear against a static source rendered at that block's azimuth, for the "louder ear"
//   (the louder one, or within 6 dB of it): the worst block, how many blocks a turn lie more than
//   1.5 and 2.5 dB below, and the rms of the difference. Then the same against a static source
//   where the block is heard from: a block's sound left the source its travel time earlier
//   (0.82 block at 1.5 m), through a response that glides across a block towards the block's
//   position, so it comes from about 1.32 blocks back along the path;
// - jumps (1 s at one azimuth, then another held): how long after the jump each ear's blocks stay
//   within 1 dB of the new static level;
// - a 500 Hz sine passing 1 m in front at 1 and 15 m/s: what lies above 3 kHz, per block against
//   the ear's level there, and at its peak against the render's peak.
#include "audio/render/BinauralRenderer.h"
#include "dsp/factory/Factory.h"
#include "tests/support/MovingSourceSignals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using qv::orvela::audio::BinauralRenderer;
using qv::orvela::core::AudioClip;
using qv::orvela::core::IRenderObserver;
using qv::orvela::core::RenderOptions;
using qv::orvela::core::RenderPosition;
using qv::testing::above3kHz;
using qv::testing::blockLevelDb;
using qv::testing::fadedSine;
using qv::testing::placedAt;
using qv::testing::trebleMultitone;

constexpr std::size_t block = qv::testing::kTrebleBlock;
constexpr double rate = qv::testing::kTrebleRate;
constexpr double blockMs = 1000.0 * static_cast<double>(block) / rate;
constexpr float distanceMetres = 1.5f;

struct NoStop final : IRenderObserver
{
    bool onProgress(std::size_t, std::size_t) override { return true; }
};

BinauralRenderer& renderer()
{
    static BinauralRenderer instance(qv::dsp::getDspFactory(), 1);
    return instance;
}

AudioClip render(const std::vector<float>& dry, const std::vector<RenderPosition>& positions)
{
    RenderOptions options;
    options.direct = true;
    options.firstOrder = options.secondOrder = options.thirdOrder = options.fourthOrder = false;
    options.doppler = 100.0f;
    NoStop observer;
    return *renderer().render(AudioClip(std::vector<std::vector<float>>{dry}, rate), positions, 6.0f, 3.0f, 5.0f, 0.3f,
                              options, observer);
}

struct EarLevels
{
    double ear[2];
};

// A static source at the azimuth: the level of each ear once the sound has arrived.
EarLevels staticLevels(float azimuth)
{
    static std::map<float, EarLevels> known;
    const auto found = known.find(azimuth);
    if (found != known.end())
        return found->second;
    constexpr std::size_t blocks = 4;
    const AudioClip out =
        render(trebleMultitone(blocks * block), std::vector<RenderPosition>(blocks, {azimuth, 0.0f, distanceMetres}));
    const EarLevels levels{
        {blockLevelDb(out.getChannel(0).data() + 3 * block), blockLevelDb(out.getChannel(1).data() + 3 * block)}};
    known.emplace(azimuth, levels);
    return levels;
}

// Blocks back along the path that a block is heard from: the travel time at 1.5 m (209.9
// samples) and half the block over which the response glides towards the block's position.
constexpr double heardBlocksBack = 209.9 / block + 0.5;

RenderPosition orbitAt(double blocks, double secondsPerTurn)
{
    const double angle = 2.0 * std::numbers::pi * blocks * block / rate / secondsPerTurn;
    return placedAt(distanceMetres * std::sin(angle), distanceMetres * std::cos(angle));
}

struct Against
{
    double worst = 0.0, highest = -1e9, squares = 0.0;
    std::size_t below15 = 0, below25 = 0, counted = 0;

    void add(double level, const EarLevels& still, std::size_t ear)
    {
        if (still.ear[ear] < std::max(still.ear[0], still.ear[1]) - 6.0)
            return; // not the louder ear here
        const double difference = level - still.ear[ear];
        worst = std::min(worst, difference);
        highest = std::max(highest, difference);
        squares += difference * difference;
        below15 += difference < -1.5 ? 1 : 0;
        below25 += difference < -2.5 ? 1 : 0;
        ++counted;
    }

    void print(const char* ear) const
    {
        std::printf(
            " %s: worst %+.2f dB, highest %+.2f dB, below -1.5 dB %zu, below -2.5 dB %zu, rms %.2f dB (%zu "
            "blocks) |",
            ear, worst, highest, below15, below25, std::sqrt(squares / static_cast<double>(counted)), counted);
    }
};

void orbit(double secondsPerTurn)
{
    const auto blocksPerTurn = static_cast<std::size_t>(std::lround(secondsPerTurn * rate / block));
    constexpr std::size_t settle = 4; // the sound's arrival
    const std::size_t blocks = settle + blocksPerTurn;
    std::vector<RenderPosition> positions(blocks);
    for (std::size_t b = 0; b < blocks; ++b)
        positions[b] = orbitAt(static_cast<double>(b), secondsPerTurn);
    const AudioClip out = render(trebleMultitone(blocks * block), positions);
    Against atBlock[2], heardFrom[2];
    for (std::size_t b = settle; b < blocks; ++b)
    {
        const RenderPosition heard = orbitAt(static_cast<double>(b) - heardBlocksBack, secondsPerTurn);
        for (std::size_t ear = 0; ear < 2; ++ear)
        {
            const double level = blockLevelDb(out.getChannel(ear).data() + b * block);
            atBlock[ear].add(level, staticLevels(positions[b].azimuthDeg), ear);
            heardFrom[ear].add(level, staticLevels(heard.azimuthDeg), ear);
        }
    }
    std::printf("| orbit %g s a turn, against the block's azimuth |", secondsPerTurn);
    atBlock[0].print("L");
    atBlock[1].print("R");
    std::printf("\n| orbit %g s a turn, against where the block is heard from |", secondsPerTurn);
    heardFrom[0].print("L");
    heardFrom[1].print("R");
    std::printf("\n");
}

void jump(float fromAzimuth, float toAzimuth)
{
    const auto blocksBefore = static_cast<std::size_t>(rate / block);      // 1 s
    const auto blocksAfter = static_cast<std::size_t>(3.0 * rate / block); // 3 s
    std::vector<RenderPosition> positions(blocksBefore, {fromAzimuth, 0.0f, distanceMetres});
    positions.resize(blocksBefore + blocksAfter, {toAzimuth, 0.0f, distanceMetres});
    const AudioClip out = render(trebleMultitone(positions.size() * block), positions);
    const EarLevels still = staticLevels(toAzimuth);
    std::printf("| jump az %g to %g |", static_cast<double>(fromAzimuth), static_cast<double>(toAzimuth));
    for (std::size_t ear = 0; ear < 2; ++ear)
    {
        std::size_t settled = blocksBefore;
        double worstLate = 0.0; // the largest difference from 20 ms on
        for (std::size_t b = blocksBefore; b < positions.size(); ++b)
        {
            const double difference = blockLevelDb(out.getChannel(ear).data() + b * block) - still.ear[ear];
            if (std::abs(difference) > 1.0)
                settled = b + 1;
            if (static_cast<double>(b - blocksBefore) * blockMs >= 20.0)
                worstLate = std::max(worstLate, std::abs(difference));
        }
        std::printf(" %s: settled after %.0f ms, worst from 20 ms on %.2f dB |", ear == 0 ? "L" : "R",
                    static_cast<double>(settled - blocksBefore) * blockMs, worstLate);
    }
    std::printf("\n");
}

void pass(double metresPerSecond, double halfLengthMetres)
{
    const double seconds = 2.0 * halfLengthMetres / metresPerSecond;
    const auto blocks = static_cast<std::size_t>(seconds * rate) / block;
    std::vector<RenderPosition> positions(blocks);
    for (std::size_t b = 0; b < blocks; ++b)
        positions[b] = placedAt(-halfLengthMetres + metresPerSecond * static_cast<double>(b * block) / rate, 1.0);
    const AudioClip out = render(fadedSine(500.0, blocks * block), positions);
    float outputPeak = 0.0f;
    for (std::size_t ear = 0; ear < 2; ++ear)
        for (const float sample : out.getChannel(ear))
            outputPeak = std::max(outputPeak, std::abs(sample));
    std::printf("| pass %g m/s, 1 m in front, 500 Hz |", metresPerSecond);
    for (std::size_t ear = 0; ear < 2; ++ear)
    {
        const std::vector<float>& channel = out.getChannel(ear);
        const std::vector<double> treble = above3kHz(channel);
        double worstBlock = -300.0, treblePeak = 0.0;
        for (std::size_t b = 40; b + 40 < blocks; ++b)
        {
            const std::size_t first = b * block;
            worstBlock =
                std::max(worstBlock, blockLevelDb(treble.data() + first) - blockLevelDb(channel.data() + first));
            for (std::size_t i = first; i < first + block; ++i)
                treblePeak = std::max(treblePeak, std::abs(treble[i]));
        }
        std::printf(" %s: peak above 3 kHz %.1f dB, worst block %.1f dB |", ear == 0 ? "L" : "R",
                    20.0 * std::log10(treblePeak / outputPeak + 1e-30), worstBlock);
    }
    std::printf("\n");
}
} // namespace

int main()
{
    for (const double seconds : {12.0, 4.0, 2.0, 1.0})
        orbit(seconds);
    jump(270.0f, 90.0f);
    jump(0.0f, 60.0f);
    pass(15.0, 20.0);
    pass(1.0, 5.0);
    return 0;
}
