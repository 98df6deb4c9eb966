#pragma once

#include "dsp/acoustics/ImageSourceReach.h"
#include "dsp/acoustics/SpeedOfSound.h"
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

    Each ear's whole delay, the travel delay plus its share of the interaural difference, goes to
    its delay line, a WindowedSincDelayLine, which reads any fraction of a sample without dulling
    the treble and ramps from one block's delay to the next sample by sample. So a fast or sudden
    change of the interaural difference is followed within the block, as the travel delay is,
    and the ears' responses stay as the database gives them.

    The lines hold the farthest image source of the largest room (kFarthestImageMetres) and the
    widest interaural difference on top; a travel delay beyond that, which no room the editors
    make gives, is held at the farthest image's, so the source arrives early but keeps its
    interaural difference. */
class BinauralSourceControl
{
public:
    /** The sample rate in Hz of every render, which delays in samples count at. */
    static constexpr double sampleRateHz = 48000.0;
    /** The widest interaural time difference in samples; a wider one counts as this. */
    static constexpr float maximumItdSamples = 64.0f;
    /** The longest travel delay in samples: the farthest image source's, rounded up. */
    static constexpr float maximumTravelDelaySamples =
        static_cast<float>(static_cast<long>(kFarthestImageMetres / kSpeedOfSoundMetresPerSecond * sampleRateHz) + 1);
    /** The longest delay in samples an ear's line is given: the longest travel delay and the
        widest interaural difference. */
    static constexpr float maximumDelaySamples = maximumTravelDelaySamples + maximumItdSamples;

    /** What one ear is given for one block. */
    struct EarSettings
    {
        /** The ear's head-related response, one block of taps, in the database's lookup scratch
            of the calling thread: valid until that thread's next lookup. */
        const float* hrir = nullptr;
        /** Travel delay plus the ear's share of the interaural difference, in samples. A travel
            delay below WindowedSincDelayLine::minimumDelaySamples counts as that minimum, so a
            source inside the head arrives that much late but keeps its interaural difference;
            one above maximumTravelDelaySamples counts as that maximum, and keeps it too. */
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
        per second, so the delay by that over the speed of sound times the block size per block. */
    void setDoppler(float amount) noexcept;

    /** Starts the next block: looks the direction up in hrtf on the calling thread, moves the
        travel delay towards its target by at most the Doppler step (the first block takes it at
        once) and returns what each ear gets. Allocates nothing once the calling thread has looked
        up this database before. */
    BlockSettings nextBlock(IHrtfDatabase& hrtf);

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
};

} // namespace qv::dsp
