#include "editor/panels/trim/SoundfileCache.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <span>

namespace qv::orvela
{
namespace
{
// A header can claim any length. An uncompressed file cannot hold more frames than its bytes
// carry, so a damaged header must not make us allocate (and fill with silence) gigabytes for a
// small file.
juce::int64 framesPresent(const juce::AudioFormatReader& reader, juce::int64 fileBytes)
{
    const bool uncompressed = reader.getFormatName() == "WAV file" || reader.getFormatName() == "AIFF file";
    const auto bitsPerFrame = static_cast<juce::int64>(reader.numChannels) * reader.bitsPerSample;
    if (!uncompressed || bitsPerFrame <= 0)
        return reader.lengthInSamples;
    return std::min(reader.lengthInSamples, fileBytes * 8 / bitsPerFrame);
}

double clampedFraction(float value) noexcept
{
    if (std::isnan(value))
        return 0.0;
    return std::clamp(static_cast<double>(value), 0.0, 1.0);
}

std::int64_t frameAt(std::int64_t frames, double fraction) noexcept
{
    // A double holds every frame count below 2^53 exactly, and n x fraction <= n.
    const auto frame = static_cast<std::int64_t>(std::floor(static_cast<double>(frames) * fraction));
    return std::clamp<std::int64_t>(frame, 0, frames);
}
} // namespace

bool SoundfileCache::load(const std::string& pathToLoad)
{
    if (pathToLoad == path && !channels.empty())
        return true;
    clear();
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const juce::File file(juce::String::fromUTF8(pathToLoad.c_str(), static_cast<int>(pathToLoad.size())));
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr || reader->numChannels < 1)
        return false;
    const juce::int64 frames = framesPresent(*reader, file.getSize());
    // The framework reads at most an int's worth of frames at a time; longer is no sound to trim.
    if (frames < 1 || frames > std::numeric_limits<int>::max())
        return false;
    try
    {
        std::vector<std::vector<float>> read(reader->numChannels, std::vector<float>(static_cast<std::size_t>(frames)));
        std::vector<float*> destinations;
        for (auto& channel : read)
            destinations.push_back(channel.data());
        if (!reader->read(destinations.data(), static_cast<int>(destinations.size()), 0, static_cast<int>(frames)))
            return false;
        std::vector<uicore::PeakSummary> summaries;
        summaries.reserve(read.size());
        for (const auto& channel : read)
            summaries.emplace_back(std::span<const float>(channel));
        channels = std::move(read);
        peaks = std::move(summaries);
        path = pathToLoad;
        return true;
    }
    catch (const std::bad_alloc&)
    {
        clear(); // more audio than memory holds
        return false;
    }
}

void SoundfileCache::clear()
{
    path.clear();
    channels.clear();
    peaks.clear();
    overview.clear();
    overviewPoints = 0;
}

std::int64_t SoundfileCache::getNumFrames() const noexcept
{
    return channels.empty() ? 0 : static_cast<std::int64_t>(channels.front().size());
}

SoundfileCache::FrameRange SoundfileCache::frameRangeOf(std::int64_t frames, float start, float end) noexcept
{
    frames = std::max<std::int64_t>(frames, 0);
    const double a = clampedFraction(start);
    const double b = clampedFraction(end);
    FrameRange range { frameAt(frames, std::min(a, b)), frameAt(frames, std::max(a, b)) };
    if (range.last <= range.first)
        range.last = std::min(frames, range.first + 1);
    return range;
}

std::vector<std::vector<float>> SoundfileCache::readRange(const std::string& pathToRead, float start, float end)
{
    if (!load(pathToRead))
        return {};
    const auto range = frameRangeOf(getNumFrames(), start, end);
    std::vector<std::vector<float>> result;
    result.reserve(channels.size());
    for (const auto& channel : channels)
        result.emplace_back(channel.begin() + range.first, channel.begin() + range.last);
    return result;
}

std::vector<std::vector<float>> SoundfileCache::readOverview(const std::string& pathToRead, float start, float end,
                                                             std::size_t maxPoints)
{
    if (!load(pathToRead))
        return {};
    const auto range = frameRangeOf(getNumFrames(), start, end);
    const auto points = static_cast<std::int64_t>(std::min<std::size_t>(std::max<std::size_t>(maxPoints, 1),
                                                                         std::numeric_limits<int>::max()));
    if (range.last - range.first <= points)
        return readRange(pathToRead, start, end);
    const bool same = points == overviewPoints && range.first == overviewRange.first
                      && range.last == overviewRange.last && !overview.empty();
    if (!same)
    {
        overview = computeOverview(range, points);
        overviewRange = range;
        overviewPoints = points;
    }
    return overview;
}

std::vector<std::vector<float>> SoundfileCache::computeOverview(FrameRange range, std::int64_t points) const
{
    const std::int64_t length = range.last - range.first;
    std::vector<std::vector<float>> result(channels.size(), std::vector<float>(static_cast<std::size_t>(points)));
    for (std::size_t c = 0; c < channels.size(); ++c)
    {
        const std::span<const float> samples(channels[c]);
        for (std::int64_t k = 0; k < points; ++k)
        {
            const auto from = range.first + k * length / points;
            const auto to = range.first + (k + 1) * length / points;
            result[c][static_cast<std::size_t>(k)] =
                peaks[c].maxAbs(samples, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
        }
    }
    return result;
}
} // namespace qv::orvela
