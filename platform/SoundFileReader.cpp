#include "platform/SoundFileReader.h"

#include "platform/RegularFileInput.h"

#include <juce_audio_formats/juce_audio_formats.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

namespace qv::orvela
{

namespace
{

// A header can claim any length. An uncompressed file cannot hold more frames than its bytes
// carry, so a damaged or hostile header is not allowed to make us allocate (and fill with
// silence) gigabytes for a small file; a truncated file decodes to the frames it holds.
juce::int64 framesPresent(const juce::AudioFormatReader& reader, juce::int64 fileBytes)
{
    const bool uncompressed = reader.getFormatName() == "WAV file" || reader.getFormatName() == "AIFF file";
    const auto bitsPerFrame = static_cast<juce::int64>(reader.numChannels) * reader.bitsPerSample;
    if (!uncompressed || bitsPerFrame <= 0)
        return reader.lengthInSamples;
    return std::min(reader.lengthInSamples, fileBytes * 8 / bitsPerFrame);
}

// Frames read at once into a whole clip: a few megabytes, so that a stop asked for during a long
// read is seen within milliseconds, and the reads still cost nothing per block.
constexpr std::size_t kReadAllBlockFrames = std::size_t{1} << 18;

// An empty channel with room for the given length, whose memory is asked for in huge pages where
// the system offers them (Linux's transparent huge pages on request): a minute of sound is filled
// with a handful of page faults instead of thousands, which on some machines cost more than
// reading the file. Elsewhere, or when the request is refused, it is an ordinary vector. It is
// filled block by block as it grows: touching the memory of half an hour of sound at once takes
// seconds, and no stop could be seen meanwhile.
std::vector<float> makeChannel(std::size_t frames)
{
    std::vector<float> channel;
    channel.reserve(frames);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{1} << 21;
    const auto begin = reinterpret_cast<std::uintptr_t>(channel.data());
    const std::uintptr_t end = begin + frames * sizeof(float);
    const std::uintptr_t first = (begin + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t last = end & ~(kHugePageBytes - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
    return channel;
}

} // namespace

std::unique_ptr<SoundFileReader> SoundFileReader::open(const std::string& path)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const juce::File file(juce::String::fromUTF8(path.c_str(), static_cast<int>(path.size())));
    // As the format manager opens a file: only the formats that claim its extension are tried, in
    // the order they were registered, and the first that reads it wins; only a regular file is
    // opened at all. The framework's readers ask for a few kilobytes at a time, so the file is
    // read through a larger buffer: a minute of sound is then a few hundred reads, not thousands.
    constexpr int kReadBufferBytes = 1 << 17;
    std::unique_ptr<juce::AudioFormatReader> reader(RegularFileInput::createReader(formats, file, kReadBufferBytes));
    if (reader == nullptr || reader->numChannels < 1 || reader->numChannels > 2)
        return nullptr;
    // More frames than an int can count are not a sound this system plays, and must not wrap
    // around into a small or negative count.
    const juce::int64 length = framesPresent(*reader, file.getSize());
    if (length <= 0 || length > std::numeric_limits<int>::max())
        return nullptr;
    return std::unique_ptr<SoundFileReader>(new SoundFileReader(std::move(reader), static_cast<std::size_t>(length)));
}

SoundFileReader::SoundFileReader(std::unique_ptr<juce::AudioFormatReader> readerToUse, std::size_t frames)
    : reader(std::move(readerToUse)),
      numFrames(frames)
{
}

SoundFileReader::~SoundFileReader() = default;

std::size_t SoundFileReader::getNumChannels() const noexcept
{
    return reader->numChannels;
}

std::size_t SoundFileReader::getNumFrames() const noexcept
{
    return numFrames;
}

double SoundFileReader::getSampleRate() const noexcept
{
    return reader->sampleRate;
}

unsigned int SoundFileReader::getBitsPerSample() const noexcept
{
    return reader->bitsPerSample;
}

bool SoundFileReader::read(float* const* channels, std::size_t startFrame, std::size_t frames)
{
    if (frames == 0)
        return true;
    // A buffer over the caller's memory: the framework reads and scales straight into it.
    juce::AudioBuffer<float> target(channels, static_cast<int>(reader->numChannels), static_cast<int>(frames));
    return reader->read(&target, 0, static_cast<int>(frames), static_cast<juce::int64>(startFrame), true,
                        reader->numChannels > 1);
}

std::optional<core::AudioClip> SoundFileReader::readAll(const core::ICancellation& cancelled)
{
    try
    {
        std::vector<std::vector<float>> samples;
        for (std::size_t c = 0; c < getNumChannels(); ++c)
            samples.push_back(makeChannel(numFrames));
        std::vector<float*> pointers(samples.size());
        for (std::size_t start = 0; start < numFrames; start += kReadAllBlockFrames)
        {
            if (cancelled.isCancelled())
                return std::nullopt;
            const std::size_t frames = std::min(kReadAllBlockFrames, numFrames - start);
            for (std::size_t c = 0; c < samples.size(); ++c)
            {
                samples[c].resize(start + frames); // within the room reserved: the data stays put
                pointers[c] = samples[c].data() + start;
            }
            if (!read(pointers.data(), start, frames))
                return std::nullopt;
        }
        return core::AudioClip(std::move(samples), reader->sampleRate);
    }
    catch (const std::bad_alloc&)
    {
        return std::nullopt; // a header claiming more audio than memory holds
    }
    catch (const std::invalid_argument&)
    {
        return std::nullopt; // e.g. a header with a sample rate of 0
    }
}

} // namespace qv::orvela
