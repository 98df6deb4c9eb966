/*
 * Runs a low shelf, a peak and a high shelf in series over four channels at once, one channel per
 * lane of a four-float vector. The gain setters and prepare end in design, which recomputes the
 * coefficients. process combines these with the per-lane memory in state and writes that memory
 * back after the block, so consecutive blocks join without a seam. A gain change leaves state
 * alone, so a sounding note carries on through the new coefficients.
 */
#include "audio/players/PlayerEqualizer.h"

#include "audio/players/ThreeBandEqualizer.h"

#include <algorithm>

namespace qv::orvela::audio
{

namespace
{
#if defined(__GNUC__) || defined(__clang__)
// Four floats in one SIMD register: each arithmetic operator below is one vector instruction.
typedef float Lanes __attribute__((vector_size(16)));
#else
// Portable fallback: the compiler vectorises the element loops where it can.
struct Lanes
{
    float v[4];
    float& operator[](std::size_t i) noexcept { return v[i]; }
    float operator[](std::size_t i) const noexcept { return v[i]; }
    // The left operand arrives by value, so it can serve as the result while the caller's vector
    // stays unchanged.
    friend Lanes operator+(Lanes a, Lanes b) noexcept
    {
        for (int i = 0; i < 4; ++i)
            a.v[i] += b.v[i];
        return a;
    }
    friend Lanes operator-(Lanes a, Lanes b) noexcept
    {
        for (int i = 0; i < 4; ++i)
            a.v[i] -= b.v[i];
        return a;
    }
    friend Lanes operator*(Lanes a, Lanes b) noexcept
    {
        for (int i = 0; i < 4; ++i)
            a.v[i] *= b.v[i];
        return a;
    }
};
#endif

// Brace initialisation with four values works for the built-in vector type and for the struct
// alike.
Lanes broadcast(float value) noexcept
{
    return Lanes{value, value, value, value};
}

Lanes load(const std::array<float, 4>& values) noexcept
{
    return Lanes{values[0], values[1], values[2], values[3]};
}

void store(Lanes lanes, std::array<float, 4>& values) noexcept
{
    for (std::size_t i = 0; i < 4; ++i)
        values[i] = lanes[i];
}

// One band's coefficients, each spread over the four lanes.
struct Section
{
    Lanes b0, b1, b2, a1, a2;
    explicit Section(const dsp::BiquadCoefficients& c) noexcept
        : b0(broadcast(c.b0)),
          b1(broadcast(c.b1)),
          b2(broadcast(c.b2)),
          a1(broadcast(c.a1)),
          a2(broadcast(c.a2))
    {
    }
};

// Matches the clamping of the single-channel filters, so the coefficients come out the same.
float clampedFrequency(float frequencyHz, float sampleRate) noexcept
{
    // The upper bound stays just below half the sample rate: 23976 Hz at 48 kHz.
    return std::clamp(frequencyHz, 0.001f, sampleRate * 0.5f * 0.999f);
}
} // namespace

PlayerEqualizer::PlayerEqualizer(double rate, std::size_t blockSize)
    : sampleRate(static_cast<float>(rate)),
      idleLane(blockSize, 0.0f)
{
    // The gains already hold their member defaults of 1 here, so the first block finds valid
    // coefficients.
    design();
}

void PlayerEqualizer::prepare(double rate, std::size_t blockSize)
{
    sampleRate = static_cast<float>(rate);
    // Past samples taken at the old rate must not feed filters designed for the new one.
    state = {};
    idleLane.assign(blockSize, 0.0f);
    design();
}

void PlayerEqualizer::setLowGain(float gain) noexcept
{
    lowGain = gain;
    design();
}

void PlayerEqualizer::setMidGain(float gain) noexcept
{
    midGain = gain;
    design();
}

void PlayerEqualizer::setHighGain(float gain) noexcept
{
    highGain = gain;
    design();
}

// Recomputes all three bands whichever gain changed, from the current sample rate and gains, so
// sampleRate has to be set before the call.
void PlayerEqualizer::design() noexcept
{
    using Type = dsp::BiquadFilterType;
    using Eq = ThreeBandEqualizer;
    bands[0] = dsp::BiquadCoefficients::design(Type::LowShelf, sampleRate, clampedFrequency(Eq::lowShelfHz, sampleRate),
                                               Eq::shelfQ, lowGain);
    bands[1] = dsp::BiquadCoefficients::design(Type::Peak, sampleRate, clampedFrequency(Eq::peakHz, sampleRate),
                                               Eq::peakQ, midGain);
    bands[2] = dsp::BiquadCoefficients::design(Type::HighShelf, sampleRate,
                                               clampedFrequency(Eq::highShelfHz, sampleRate), Eq::shelfQ, highGain);
}

void PlayerEqualizer::process(const std::array<float*, laneCount>& lanes, std::size_t frames) noexcept
{
    // The scratch lane must cover each frame processed, so its size caps the count.
    frames = std::min(frames, idleLane.size());
    // A lane without input runs over silence in a scratch buffer and gets its memory back after.
    std::array<float*, laneCount> io = lanes;
    // The loop below advances the memory of all four lanes, so the values from before it are kept
    // to restore the idle ones.
    const LaneState saved = state;
    bool anyIdle = false;
    for (float*& lane : io)
        if (lane == nullptr)
        {
            // Several idle lanes can share this buffer: a frame's four inputs are all loaded
            // before its outputs are written, and later frames are still zero.
            lane = idleLane.data();
            anyIdle = true;
        }
    // Needed on each call, because an earlier one wrote filter output over the zeros.
    if (anyIdle)
        std::fill_n(idleLane.data(), frames, 0.0f);

    const Section s0(bands[0]), s1(bands[1]), s2(bands[2]);
    Lanes x1 = load(state.x1), x2 = load(state.x2);
    Lanes y1a = load(state.y1[0]), y2a = load(state.y2[0]);
    Lanes y1b = load(state.y1[1]), y2b = load(state.y2[1]);
    Lanes y1c = load(state.y1[2]), y2c = load(state.y2[2]);
    float* const l0 = io[0];
    float* const l1 = io[1];
    float* const l2 = io[2];
    float* const l3 = io[3];
    for (std::size_t i = 0; i < frames; ++i)
    {
        // Direct form I, each band's terms in the order of the single-channel filter; a band's
        // past inputs are the previous band's past outputs.
        const Lanes x = Lanes{l0[i], l1[i], l2[i], l3[i]};
        const Lanes ya = s0.b0 * x + s0.b1 * x1 + s0.b2 * x2 - s0.a1 * y1a - s0.a2 * y2a;
        const Lanes yb = s1.b0 * ya + s1.b1 * y1a + s1.b2 * y2a - s1.a1 * y1b - s1.a2 * y2b;
        const Lanes yc = s2.b0 * yb + s2.b1 * y1b + s2.b2 * y2b - s2.a1 * y1c - s2.a2 * y2c;
        // The shifts wait until all three outputs exist, since the second and third bands read the
        // previous band's old outputs. Within each pair the older value is overwritten first, or
        // it would receive the new sample.
        x2 = x1;
        x1 = x;
        y2a = y1a;
        y1a = ya;
        y2b = y1b;
        y1b = yb;
        y2c = y1c;
        y1c = yc;
        l0[i] = yc[0];
        l1[i] = yc[1];
        l2[i] = yc[2];
        l3[i] = yc[3];
    }
    store(x1, state.x1), store(x2, state.x2);
    store(y1a, state.y1[0]), store(y2a, state.y2[0]);
    store(y1b, state.y1[1]), store(y2b, state.y2[1]);
    store(y1c, state.y1[2]), store(y2c, state.y2[2]);

    // With lanes 2 and 3 null, for example, lanes 0 and 1 keep their advanced memory while 2 and 3
    // return to the saved values in each band.
    for (std::size_t lane = 0; lane < laneCount; ++lane)
        if (lanes[lane] == nullptr)
        {
            state.x1[lane] = saved.x1[lane];
            state.x2[lane] = saved.x2[lane];
            for (std::size_t band = 0; band < bands.size(); ++band)
            {
                state.y1[band][lane] = saved.y1[band][lane];
                state.y2[band][lane] = saved.y2[band][lane];
            }
        }
}

} // namespace qv::orvela::audio
