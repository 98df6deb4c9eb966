#include "editor/panels/AudioTrimmerAdapter.h"

#include "logic/factory/Factory.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/WavStreamWriting.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <limits>
#include <optional>

namespace qv::orvela
{

namespace
{

constexpr unsigned int kDefaultBitsPerSample = 24;

juce::File toFile(const std::string& path)
{
    return juce::File(juce::String::fromUTF8(path.c_str(), static_cast<int>(path.size())));
}

// Only the source's bit depth is taken from its header; the samples come from the decoder,
// which refuses what is not a mono or stereo sound and never trusts a header's length beyond
// the bytes the file holds.
std::optional<unsigned int> sourceBitsPerSample(const std::string& path)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(toFile(path)));
    if (reader == nullptr || reader->numChannels < 1 || reader->numChannels > 2 || reader->lengthInSamples < 1)
        return std::nullopt;
    return reader->bitsPerSample > 0 ? reader->bitsPerSample : kDefaultBitsPerSample;
}

} // namespace

AudioTrimmerAdapter::AudioTrimmerAdapter(core::IFactory& factory) : clipTrimmer(factory.createClipTrimmer()) {}

AudioTrimmerAdapter::AudioTrimmerAdapter(core::IFactory& factory, AtomicFileWriter::FaultHook faults)
    : clipTrimmer(factory.createClipTrimmer()), writer(std::move(faults))
{
}

bool AudioTrimmerAdapter::trim(const std::string& sourcePath, const std::string& targetPath, float start, float end,
                               float fadeIn, float fadeOut)
{
    const auto bitsPerSample = sourceBitsPerSample(sourcePath);
    if (!bitsPerSample)
        return false;
    std::optional<core::AudioClip> trimmed;
    {
        auto source = AudioDecoderAdapter().decode(sourcePath);
        if (!source)
            return false;
        trimmed = clipTrimmer->trim(*source, start, end, fadeIn, fadeOut);
    }
    if (!trimmed || trimmed->getNumFrames() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    return writer.write(toFile(targetPath), [&trimmed, bits = *bitsPerSample](juce::OutputStream& out) {
        return writeWavToStream(*trimmed, bits, out);
    });
}

std::unique_ptr<core::IAudioTrimmer> makeAudioTrimmerAdapter()
{
    core::Factory factory;
    return std::make_unique<AudioTrimmerAdapter>(factory);
}

} // namespace qv::orvela
