#include "platform/AudioDecoderAdapter.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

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

std::optional<core::AudioClip> readAll(juce::AudioFormatReader& reader, juce::int64 fileBytes)
{
    const auto channels = static_cast<int>(reader.numChannels);
    if (channels < 1 || channels > 2)
        return std::nullopt;
    // More frames than an int can count are not a sound this system plays, and must not wrap
    // around into a small or negative count.
    const juce::int64 length = framesPresent(reader, fileBytes);
    if (length <= 0 || length > std::numeric_limits<int>::max())
        return std::nullopt;
    const auto frames = static_cast<int>(length);
    juce::AudioBuffer<float> buffer(channels, frames);
    if (!reader.read(&buffer, 0, frames, 0, true, channels > 1))
        return std::nullopt;
    std::vector<std::vector<float>> samples(static_cast<std::size_t>(channels));
    for (int c = 0; c < channels; ++c)
        samples[static_cast<std::size_t>(c)].assign(buffer.getReadPointer(c), buffer.getReadPointer(c) + frames);
    return core::AudioClip(std::move(samples), reader.sampleRate);
}

} // namespace

std::optional<core::AudioClip> AudioDecoderAdapter::decode(const std::string& path)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const juce::File file(juce::String::fromUTF8(path.c_str(), static_cast<int>(path.size())));
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return std::nullopt;
    try
    {
        return readAll(*reader, file.getSize());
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
