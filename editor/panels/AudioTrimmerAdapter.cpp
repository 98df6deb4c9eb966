#include "editor/panels/AudioTrimmerAdapter.h"

#include "core/editing/ClipTrimmer.h"
#include "logic/factory/Factory.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/WavStreamWriting.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace qv::orvela
{

namespace
{

constexpr unsigned int kDefaultBitsPerSample = 24;

// Frames read and written at once when a dry file is copied without going through a clip.
constexpr std::size_t kCopyBlockFrames = 16384;

// The whole sound without fades, as the import writes every new dry file: the clip trimmer
// would only copy it, so the frames it would keep are copied from file to file block by block
// instead, never whole in memory, and a stop is seen between blocks. NaN fails the range test and
// takes the clip trimmer's path.
bool isWholeSoundWithoutFades(float start, float end, float fadeIn, float fadeOut)
{
    return std::min(start, end) <= 0.0f && std::max(start, end) >= 1.0f && !(fadeIn > 0.0f) && !(fadeOut > 0.0f);
}

bool copyFrames(SoundFileReader& source, core::ClipTrimmer::FrameRange range, const WavBlockWriter& write,
                const core::ICancellation& cancelled)
{
    std::vector<float> block(source.getNumChannels() * kCopyBlockFrames);
    std::vector<float*> pointers;
    for (std::size_t c = 0; c < source.getNumChannels(); ++c)
        pointers.push_back(block.data() + c * kCopyBlockFrames);
    for (std::size_t start = range.first; start < range.end; start += kCopyBlockFrames)
    {
        const std::size_t frames = std::min<std::size_t>(kCopyBlockFrames, range.end - start);
        if (cancelled.isCancelled() || !source.read(pointers.data(), start, frames) || !write(pointers.data(), frames))
            return false;
    }
    return true;
}

juce::File toFile(const std::string& path)
{
    return juce::File(juce::String::fromUTF8(path.c_str(), static_cast<int>(path.size())));
}

} // namespace

AudioTrimmerAdapter::AudioTrimmerAdapter(core::IFactory& factory) : clipTrimmer(factory.createClipTrimmer()) {}

AudioTrimmerAdapter::AudioTrimmerAdapter(core::IFactory& factory, AtomicFileWriter::FaultHook faults)
    : clipTrimmer(factory.createClipTrimmer()),
      writer(std::move(faults))
{
}

bool AudioTrimmerAdapter::trim(const std::string& sourcePath, const std::string& targetPath, float start, float end,
                               float fadeIn, float fadeOut, const core::ICancellation& cancelled)
{
    // One reader gives both the bit depth from the header and the samples, under the decoder's
    // rules: only a mono or stereo sound, and never more frames than the file's bytes hold.
    const auto reader = AudioDecoderAdapter().open(sourcePath);
    if (reader == nullptr)
        return false;
    const unsigned int bits = reader->getBitsPerSample() > 0 ? reader->getBitsPerSample() : kDefaultBitsPerSample;
    if (isWholeSoundWithoutFades(start, end, fadeIn, fadeOut))
        return copyWhole(*reader, bits, targetPath, cancelled);

    std::optional<core::AudioClip> trimmed;
    {
        const auto source = reader->readAll(cancelled);
        if (!source || cancelled.isCancelled())
            return false;
        trimmed = clipTrimmer->trim(*source, start, end, fadeIn, fadeOut);
    }
    if (!trimmed || trimmed->getNumFrames() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    return writer.write(
        toFile(targetPath), [&trimmed, bits](juce::OutputStream& out) { return writeWavToStream(*trimmed, bits, out); },
        cancelled);
}

bool AudioTrimmerAdapter::copyWhole(SoundFileReader& source, unsigned int bitsPerSample, const std::string& targetPath,
                                    const core::ICancellation& cancelled)
{
    if (!(source.getSampleRate() > 0.0))
        return false; // no clip takes such a rate, so neither does a dry file
    const auto range = core::ClipTrimmer::findCut(source.getNumFrames(), 0.0f, 1.0f);
    if (range.first >= range.end)
        return false; // as the clip trimmer refuses a cut without a frame
    return writer.write(
        toFile(targetPath),
        [&](juce::OutputStream& out)
        {
            return writeWavBlocksToStream(source.getSampleRate(), source.getNumChannels(), bitsPerSample, out,
                                          [&source, range, &cancelled](const WavBlockWriter& write)
                                          { return copyFrames(source, range, write, cancelled); });
        },
        cancelled);
}

std::unique_ptr<core::IAudioTrimmer> makeAudioTrimmerAdapter()
{
    core::Factory factory;
    return std::make_unique<AudioTrimmerAdapter>(factory);
}

} // namespace qv::orvela
