/*
 * Turns a sound file into a small clip for drawing and keeps the results in a list ordered by last
 * use. getSummary looks the path up, compares the file's present stamp with the stored one, and on
 * a miss has readSummary decode the file. readSummary either copies a short sound whole or reduces
 * a long one to peaks in a single streaming pass. The byte total must change together with the
 * list, because dropOverBudget relies on it to decide when the oldest entries go.
 */
#include "editor/panels/inspector/WaveformSummaryCache.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace qv::orvela
{
namespace
{
constexpr int blockFrames = 1 << 16;

// A header can claim any length; an uncompressed file cannot hold more frames than its bytes
// carry, so a damaged header never makes us read (and draw) silence that is not there. The same
// rule as the full decoder's, so the panel shows a sound exactly when it would decode.
juce::int64 framesPresent(const juce::AudioFormatReader& reader, juce::int64 fileBytes)
{
    const bool uncompressed = reader.getFormatName() == "WAV file" || reader.getFormatName() == "AIFF file";
    const auto bitsPerFrame = static_cast<juce::int64>(reader.numChannels) * reader.bitsPerSample;
    if (!uncompressed || bitsPerFrame <= 0)
        return reader.lengthInSamples;
    // A 16-bit stereo frame takes 32 bits, so a file of 4000 bytes yields at most 1000 frames even
    // if its header claims 5000. The header's own bytes are counted too, which makes this an upper
    // bound.
    return std::min(reader.lengthInSamples, fileBytes * 8 / bitsPerFrame);
}

/** The running extremes of one outline frame of one channel. */
struct Extremes
{
    float lowest = 0.0f;
    float highest = 0.0f;

    // Widens the extremes and never resets them, so one outline frame can be fed in several
    // pieces. Both start at zero, so samples that are all positive leave lowest at 0, which cannot
    // win in peak.
    void take(const float* samples, int count)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax(samples, count);
        if (std::isfinite(range.getStart()) && std::isfinite(range.getEnd()))
        {
            lowest = std::min(lowest, range.getStart());
            highest = std::max(highest, range.getEnd());
            return;
        }
        // Only a float file holding NaN or infinities gets here: skip those samples one by one.
        for (int i = 0; i < count; ++i)
            if (std::isfinite(samples[i]))
            {
                lowest = std::min(lowest, samples[i]);
                highest = std::max(highest, samples[i]);
            }
    }

    /** The sample of larger magnitude; the bars the waveform draws are magnitudes. */
    float peak() const noexcept { return highest >= -lowest ? highest : lowest; }
};

/** Streams the whole file through once, a block at a time, into `summaryFrames` outline frames. */
std::optional<std::vector<std::vector<float>>> readOutline(juce::AudioFormatReader& reader, int channels,
                                                           juce::int64 frames, std::size_t outlineFrames)
{
    std::vector<std::vector<float>> outline(static_cast<std::size_t>(channels),
                                            std::vector<float>(outlineFrames, 0.0f));
    juce::AudioBuffer<float> block(channels, blockFrames);
    const auto outlineCount = static_cast<juce::int64>(outlineFrames);
    // The exclusive end of outline frame j. With 100000 file frames and 32768 outline frames the
    // ends run 3, 6, 9, so the segments differ by at most one frame and the last ends exactly at
    // the file's end. The caller only comes here when frames exceeds outlineFrames, so no segment
    // is empty. The product is taken in 64 bits because it would overflow an int.
    const auto frameEnd = [&](juce::int64 j) { return (j + 1) * frames / outlineCount; };
    juce::int64 j = 0;
    // Declared outside the block loop because an outline frame can start in one block and finish
    // in the next. Two slots are enough, as readSummary turns away files with more channels.
    std::array<Extremes, 2> current {};
    for (juce::int64 position = 0; position < frames;)
    {
        const auto count = static_cast<int>(std::min<juce::int64>(blockFrames, frames - position));
        if (!reader.read(&block, 0, count, position, true, channels > 1))
            return std::nullopt;
        for (int offset = 0; offset < count;)
        {
            // Stops at whichever comes first, the end of the block or the end of the outline
            // frame; only the latter writes a peak.
            const auto segment = static_cast<int>(std::min<juce::int64>(count - offset, frameEnd(j) - position));
            for (int c = 0; c < channels; ++c)
                current[static_cast<std::size_t>(c)].take(block.getReadPointer(c, offset), segment);
            offset += segment;
            position += segment;
            if (position == frameEnd(j))
            {
                for (int c = 0; c < channels; ++c)
                    outline[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)] =
                        current[static_cast<std::size_t>(c)].peak();
                current = {};
                ++j;
            }
        }
    }
    return outline;
}

/** A short sound as it is, sample for sample. */
std::optional<std::vector<std::vector<float>>> readWhole(juce::AudioFormatReader& reader, int channels, int frames)
{
    juce::AudioBuffer<float> buffer(channels, frames);
    if (!reader.read(&buffer, 0, frames, 0, true, channels > 1))
        return std::nullopt;
    std::vector<std::vector<float>> samples(static_cast<std::size_t>(channels));
    for (int c = 0; c < channels; ++c)
        samples[static_cast<std::size_t>(c)].assign(buffer.getReadPointer(c), buffer.getReadPointer(c) + frames);
    return samples;
}

// Gives nothing for an unknown format, a channel count or length outside the limits, an unusable
// sample rate, a failed read or a lack of memory, so the caller has a single failure case to
// handle.
std::optional<core::AudioClip> readSummary(const juce::File& file, std::size_t outlineFrames)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return std::nullopt;
    const auto channels = static_cast<int>(reader->numChannels);
    const juce::int64 frames = framesPresent(*reader, file.getSize());
    // Writing the rate test as a negated comparison also rejects NaN, for which every ordered
    // comparison is false.
    if (channels < 1 || channels > 2 || frames <= 0 || frames > std::numeric_limits<int>::max()
        || !(reader->sampleRate > 0.0) || !std::isfinite(reader->sampleRate))
        return std::nullopt;
    try
    {
        const bool whole = static_cast<std::size_t>(frames) <= outlineFrames;
        auto samples = whole ? readWhole(*reader, channels, static_cast<int>(frames))
                             : readOutline(*reader, channels, frames, outlineFrames);
        if (!samples)
            return std::nullopt;
        const double outlineShare = static_cast<double>(outlineFrames) / static_cast<double>(frames);
        // Scaling the rate keeps the duration: ten minutes at 48000 Hz are 28800000 frames, so the
        // outline runs at about 54.6 Hz and its 32768 frames still last 600 seconds.
        const double rate = whole ? reader->sampleRate : reader->sampleRate * outlineShare;
        return core::AudioClip(std::move(*samples), rate);
    }
    catch (const std::bad_alloc&)
    {
        return std::nullopt;
    }
}
} // namespace

WaveformSummaryCache& WaveformSummaryCache::shared()
{
    static WaveformSummaryCache cache;
    return cache;
}

WaveformSummaryCache::WaveformSummaryCache(std::size_t budget) : byteBudget(budget)
{
}

std::optional<core::AudioClip> WaveformSummaryCache::getSummary(const std::string& path)
{
    const juce::File file(juce::String::fromUTF8(path.c_str(), static_cast<int>(path.size())));
    // Paths are compared as plain text, so two spellings of one file make two entries.
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == path; });
    if (found != entries.end())
    {
        if (found->stamp == stampOf(file))
        {
            // Moves the list node to the front without copying, and found stays valid for the next
            // line.
            entries.splice(entries.begin(), entries, found);
            return *found->summary;
        }
        // The file has changed or vanished. Its bytes come off the total before the erase, since
        // found cannot be read afterwards.
        bytesHeld -= found->bytes;
        entries.erase(found);
    }
    if (!file.existsAsFile())
        return std::nullopt;

    // The stamp is taken before the read: a file rewritten meanwhile is read again next time.
    Entry entry { path, stampOf(file), nullptr, 0 };
    // Counted before the outcome is known, so failed reads count as well.
    ++readCount;
    auto summary = readSummary(file, summaryFrames);
    if (!summary)
        return std::nullopt;
    // Samples only: a long stereo sound counts as 2 * 32768 * 4 = 262144 bytes.
    entry.bytes = summary->getNumChannels() * summary->getNumFrames() * sizeof(float);
    entry.summary = std::make_shared<const core::AudioClip>(*summary);
    bytesHeld += entry.bytes;
    // Goes in at the front before the trim, which takes from the back, so the new entry survives
    // it.
    entries.push_front(std::move(entry));
    dropOverBudget();
    return summary;
}

WaveformSummaryCache::FileStamp WaveformSummaryCache::stampOf(const juce::File& file)
{
    return { file.getSize(), file.getLastModificationTime().toMilliseconds(), file.getFileIdentifier() };
}

// Leaves readCount alone, which goes on counting over the cache's whole life.
void WaveformSummaryCache::clear()
{
    entries.clear();
    bytesHeld = 0;
}

void WaveformSummaryCache::dropOverBudget()
{
    // With a budget of 300000 bytes, two long stereo outlines hold 524288, so the older one goes.
    // The last entry stays even if it exceeds the budget alone.
    while (bytesHeld > byteBudget && entries.size() > 1)
    {
        bytesHeld -= entries.back().bytes;
        entries.pop_back();
    }
}
} // namespace qv::orvela
