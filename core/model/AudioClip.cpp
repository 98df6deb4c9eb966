/*
 * Holds audio samples that are checked once at construction and then only read, and builds new
 * clips from existing ones. The constructor runs the checks before it takes the sample data;
 * extraction and mixing finish their buffers first and pass them through that same constructor.
 * The readers can therefore rely on equally long channels and a nonzero rate, though a moved-from
 * clip has no channels.
 */
#include "core/model/AudioClip.h"

#include "core/model/InvalidAudioClipException.h"
#include "core/model/OutOfRangeException.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::core
{

namespace
{

void validateClip(const std::vector<std::vector<float>>& channels, double sampleRate)
{
    if (sampleRate == 0.0)
        throw InvalidAudioClipException("AudioClip sample rate must not be zero");

    // Must come before the length check, since front() on an empty list is undefined.
    if (channels.size() != 1 && channels.size() != 2)
        throw InvalidAudioClipException("AudioClip must have exactly one or two channels");

    const auto length = channels.front().size();
    for (const auto& channel : channels)
        if (channel.size() != length)
            throw InvalidAudioClipException("AudioClip channels must have equal length");
}

// The parameter stays a mere reference until the return moves from it, so a failed check leaves
// the caller's channels untouched.
std::vector<std::vector<float>> validated(std::vector<std::vector<float>>&& channels, double sampleRate)
{
    validateClip(channels, sampleRate);
    return std::move(channels);
}

// Adds every channel of source into the matching channel of the (at least as large) target.
void addInto(std::vector<std::vector<float>>& target, const AudioClip& source)
{
    for (std::size_t c = 0; c < source.getNumChannels(); ++c)
    {
        const auto& from = source.getChannel(c);
        auto& to = target[c];
        for (std::size_t i = 0; i < from.size(); ++i)
            to[i] += from[i];
    }
}

} // namespace

AudioClip::AudioClip(std::vector<std::vector<float>>&& channelsToTake, double rate)
    : channels(validated(std::move(channelsToTake), rate)),
      sampleRate(rate)
{
}

const std::vector<float>& AudioClip::getChannel(std::size_t index) const
{
    if (index >= channels.size())
        throw OutOfRangeException("AudioClip channel index out of range");
    return channels[index];
}

std::size_t AudioClip::getNumChannels() const noexcept
{
    return channels.size();
}

std::size_t AudioClip::getNumFrames() const noexcept
{
    // A moved-from clip has no channels; it then reads as empty instead of reading nowhere.
    return channels.empty() ? 0 : channels.front().size();
}

double AudioClip::getSampleRate() const noexcept
{
    return sampleRate;
}

bool AudioClip::isEmpty() const noexcept
{
    return getNumFrames() == 0;
}

// 22050 frames at a rate of 44100 give 0.5. The constructor refuses a rate of 0, so an empty clip
// does not lead to 0/0 here.
double AudioClip::getDuration() const noexcept
{
    return static_cast<double>(getNumFrames()) / sampleRate;
}

std::shared_ptr<const AudioClip> makeSharedClip(std::optional<AudioClip>&& clip)
{
    if (!clip.has_value())
        return nullptr;
    // The caller's optional still has a value after this, holding a clip with no channels.
    return std::make_shared<const AudioClip>(std::move(*clip));
}

AudioClip extractChannel(const AudioClip& clip, std::size_t channel)
{
    // Copied because the source clip must not change; a bad index throws here. For stereo the
    // factor is 0.5, so a sample of 0.8 becomes 0.4, while mono samples keep their value.
    std::vector<float> samples = clip.getChannel(channel);
    const float factor = 1.0f / static_cast<float>(clip.getNumChannels());
    for (auto& sample : samples)
        sample *= factor;

    std::vector<std::vector<float>> mono;
    mono.push_back(std::move(samples));
    return AudioClip(std::move(mono), clip.getSampleRate());
}

AudioClip mixClips(const AudioClip& first, const AudioClip& second)
{
    const auto numChannels = std::max(first.getNumChannels(), second.getNumChannels());
    const auto numFrames = std::max(first.getNumFrames(), second.getNumFrames());

    // Starting from silence at the larger size lets both clips be added by index without bounds
    // checks. Mono of 100 frames plus stereo of 80 gives two channels of 100: frames 80 to 99 hold
    // the mono clip alone in channel 0 and stay 0 in channel 1. Sums are not clamped.
    std::vector<std::vector<float>> sum(numChannels, std::vector<float>(numFrames, 0.0f));
    addInto(sum, first);
    addInto(sum, second);
    return AudioClip(std::move(sum), first.getSampleRate());
}

} // namespace qv::orvela::core
