#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace qv::orvela::core
{

/** The one audio buffer type of the core: a decoded file, a trimmed dry sound, a rendered
    binaural clip or a resampled clip. One or two channels of 32-bit float samples, all of equal
    length, and a sample rate. A clip is validated once, when it is built, and never changes
    afterwards, so any thread may read a constructed clip. On the message thread clips are
    shared as std::shared_ptr<const AudioClip> (see makeSharedClip); an empty
    std::optional<AudioClip> stands for a producer that could not make one. */
class AudioClip
{
public:
    /** Takes the channels (channel 0 is left) and the rate in frames per second.
        Throws InvalidAudioClipException when the rate is 0, when there are not exactly one or
        two channels, or when the channels differ in length; the first failing check decides
        the message and nothing is kept. Channels of length 0 are valid. */
    AudioClip(std::vector<std::vector<float>>&& channels, double sampleRate);

    /** The samples of one channel. Throws OutOfRangeException for an index at or beyond
        getNumChannels(). */
    const std::vector<float>& getChannel(std::size_t index) const;

    /** 1 for mono, 2 for stereo. */
    std::size_t getNumChannels() const noexcept;

    /** Samples per channel (0 for a clip whose contents were moved away). */
    std::size_t getNumFrames() const noexcept;

    /** Frames per second. */
    double getSampleRate() const noexcept;

    /** True when the clip holds no frames. */
    bool isEmpty() const noexcept;

    /** Length in seconds: getNumFrames() / getSampleRate(). */
    double getDuration() const noexcept;

private:
    std::vector<std::vector<float>> channels;
    double sampleRate;
};

/** Moves a clip into a new shared, immutable object (object and count in one allocation).
    An empty optional gives a null pointer; a clip without samples still gives a clip. */
std::shared_ptr<const AudioClip> makeSharedClip(std::optional<AudioClip>&& clip);

/** One channel of a clip as a mono clip at the clip's rate, scaled by 1 / channel count so that
    rendering both channels of a stereo clip apart and summing the results keeps its level.
    Throws OutOfRangeException for a channel index the clip does not have. */
AudioClip extractChannel(const AudioClip& clip, std::size_t channel);

/** The sample-by-sample sum of two clips, both starting at frame 0. The result has the larger
    channel count and the larger length of the two; a shorter clip counts as silence past its
    end and a mono clip adds into channel 0 only. The result takes first's sample rate. */
AudioClip mixClips(const AudioClip& first, const AudioClip& second);

} // namespace qv::orvela::core
