#pragma once

#include "dsp/hrtf/IHrtfDatabase.h"

#include <cstddef>

namespace qv::dsp
{

/** The settings of one binaural virtual source and what they give each ear, block by block: the
    distance law, the air-absorption cutoff, the travel delay slewed by at most the Doppler step,
    the interaural time difference (at most 64 samples, on the ear farther from the source) and
    the near-field bass lift of the nearer ear. Every form of virtual source takes its ears'
    settings from here (BinauralVirtualSourceProcessor with its two ear processors,
    SharedSpectrumBinauralSource for sources that share one block's spectra), so the forms differ
    only in how they filter, convolve and delay.

    An ear's delay line reads between samples with a four-point interpolation, which dulls the
    treble by up to 3.3 dB at 16 kHz half-way between samples. If each ear's line carried its own
    share of the interaural difference, the balance of treble between the ears would follow the
    source's distance in fractions of a millimetre. So each ear's share moves into its response
    (a windowed-sinc shift, flat to 18 kHz) and both lines carry the travel delay alone, alike.
    The response follows the share by at most responseShareStepSamples a block, so that
    consecutive responses, between which a block glides, never lie far apart; the line carries
    what the response has not caught up with, which only a source rushing past leaves for more
    than a moment. Every response is also moved responseLeadSamples later, and the lines that
    much earlier, so that the shift has room before the response's first sample. */
class BinauralSourceControl
{
public:
    /** What one ear is given for one block. */
    struct EarSettings
    {
        /** The ear's head-related response, one block of taps, moved later by responseLeadSamples
            plus the part of the ear's share of the interaural difference that it carries; it lies
            in the buffer given to nextBlock for this ear. */
        const float* hrir = nullptr;
        /** Travel delay less responseLeadSamples, plus the part of the ear's interaural share that
            its response has not caught up with (none unless the share moves fast), in samples.
            With the response's own shift this delays the ear by the travel delay plus its share;
            a travel delay below responseLeadSamples arrives that much late, as the line cannot
            delay by less than nothing. */
        float delaySamples = 0.0f;
        /** Linear gain of the near-field low shelf. */
        float nearFieldGain = 1.0f;
    };

    /** Both ears' settings for one block. */
    struct BlockSettings
    {
        /** The left ear's response, delay and near-field gain. */
        EarSettings left;
        /** The right ear's response, delay and near-field gain. */
        EarSettings right;
        /** Linear gain of each ear: 0 until setGain or setDistance, then gain / max(distance, 0.3 m). */
        float earGain = 0.0f;
        /** Air-absorption cutoff in Hz of each ear: 0 (none) until setDistance or setCutoffLimit. */
        float cutoffHz = 0.0f;
    };

    /** How much later than the database's every response is given to an ear (and how much
        earlier its delay line reads): room for the sub-sample shift's taps before the response's
        first sample. */
    static constexpr float responseLeadSamples = 8.0f;

    /** How far in samples an ear's response may follow its interaural share from one block to
        the next (the first block takes it at once). A block's glide between two responses this
        far apart loses at most 0.1 dB at 16 kHz. */
    static constexpr float responseShareStepSamples = 0.125f;

    /** Settings for blocks (and responses) of blockSize samples; the Doppler step is per block. */
    explicit BinauralSourceControl(std::size_t blockSize) noexcept;

    /** Direction in degrees, clockwise seen from above: 0 ahead, 90 the listener's right. */
    void setAzimuth(float degrees) noexcept { azimuthDegrees = degrees; }
    /** Elevation in degrees: 0 the horizontal plane, 90 straight up. */
    void setElevation(float degrees) noexcept { elevationDegrees = degrees; }
    /** Linear gain at 1 m. */
    void setGain(float gain) noexcept;
    /** Distance from the head's centre in metres: distance law, air-absorption cutoff and
        near-field lift. */
    void setDistance(float distanceMetres) noexcept;
    /** Travel delay in samples that the delay moves towards. */
    void setDelay(float delaySamples) noexcept { targetDelaySamples = delaySamples; }
    /** Upper bound in Hz of the air-absorption cutoff; 0 means none. */
    void setCutoffLimit(float cutoffHz) noexcept;
    /** Doppler amount 0 to 1 (clamped): the path length may change by 2 * 171.5^amount metres
        per second, so the delay by that over 343 m/s times the block size per block. */
    void setDoppler(float amount) noexcept;

    /** Starts the next block: looks the direction up in hrtf on the calling thread, moves the
        travel delay towards its target by at most the Doppler step (the first block takes it at
        once) and returns what each ear gets. Writes the ears' responses into leftResponse and
        rightResponse (blockSize floats each, apart from each other and from the database's
        scratch). Allocates nothing once the calling thread has looked up this database before. */
    BlockSettings nextBlock(IHrtfDatabase& hrtf, float* leftResponse, float* rightResponse);

    /** Near-field bass lift of the ear on the side where lateral is +1, for a source at
        distanceMetres (at least 0.3 m) whose direction has the lateral component lateral
        (cos elevation x sin azimuth, clamped to [-1, 1]): the ratio of the source's distance from
        the head's centre to its distance from that ear, 0.0875 m off the centre. */
    static float nearFieldGain(float distanceMetres, float lateral) noexcept;

    /** The air-absorption cutoff in Hz the ears get (0 until a distance or limit is set). */
    float getCutoffHz() const noexcept { return cutoffHz; }

    /** The travel delay in samples of the last block, before the interaural difference. */
    float getCurrentDelaySamples() const noexcept { return currentDelaySamples; }

private:
    void slewDelay() noexcept;
    EarSettings shiftByInterauralShare(float& responseShareSamples, const float* hrir, float shareSamples,
                                       float* response) const noexcept;
    void updateEarGain() noexcept;
    void updateCutoff() noexcept;

    std::size_t blockSize;
    float azimuthDegrees = 0.0f;
    float elevationDegrees = 0.0f;
    float gain = 1.0f;
    float distanceMetres = 1.0f;
    float targetDelaySamples = 0.0f;
    float cutoffLimitHz = 0.0f;
    float currentDelaySamples = 0.0f;
    float maximumDelayStepSamples;
    bool initialised = false;
    float earGain = 0.0f;
    float cutoffHz = 0.0f;
    // The part of each ear's interaural share that its response carries.
    float leftResponseShareSamples = 0.0f;
    float rightResponseShareSamples = 0.0f;
    bool shiftInitialised = false;
};

} // namespace qv::dsp
