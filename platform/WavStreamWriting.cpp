#include "platform/WavStreamWriting.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace qv::orvela
{
namespace
{
// Frames handed to the framework's writer at once: it converts each call into a scratch block
// of its own, which stays small and warm at this size instead of growing to the whole file.
constexpr std::size_t kWriteBlockFrames = 16384;

// The WAV writer owns the stream it is given and seeks back to finish the header; this hands it
// the caller's stream without giving that away.
class BorrowedStream : public juce::OutputStream
{
public:
    explicit BorrowedStream(juce::OutputStream& target) : out(target) {}
    void flush() override { out.flush(); }
    bool setPosition(juce::int64 position) override { return out.setPosition(position); }
    juce::int64 getPosition() override { return out.getPosition(); }
    bool write(const void* data, size_t numBytes) override { return out.write(data, numBytes); }

private:
    juce::OutputStream& out;
};

// Passes blocks of any length to the framework's writer in pieces it converts cheaply. The
// pointer array ends in a null entry, as the framework's own buffers do.
bool writeFrames(juce::AudioFormatWriter& writer, const float* const* channels, std::size_t numChannels,
                 std::size_t frames)
{
    std::vector<const float*> pointers(numChannels + 1, nullptr);
    for (std::size_t start = 0; start < frames; start += kWriteBlockFrames)
    {
        for (std::size_t c = 0; c < numChannels; ++c)
            pointers[c] = channels[c] + start;
        const auto count = static_cast<int>(std::min(kWriteBlockFrames, frames - start));
        if (!writer.writeFromFloatArrays(pointers.data(), static_cast<int>(numChannels), count))
            return false;
    }
    return true;
}
} // namespace

bool writeWavBlocksToStream(double sampleRate, std::size_t numChannels, unsigned int bitsPerSample,
                            juce::OutputStream& out, const WavBlockProducer& produce)
{
    auto stream = std::make_unique<BorrowedStream>(out);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
        stream.get(), sampleRate, static_cast<unsigned int>(numChannels), static_cast<int>(bitsPerSample), {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // now owned by the writer
    const bool written = produce([&writer, numChannels](const float* const* channels, std::size_t frames)
                                 { return writeFrames(*writer, channels, numChannels, frames); });
    writer.reset(); // completes the header
    return written;
}

bool writeWavToStream(const core::AudioClip& clip, unsigned int bitsPerSample, juce::OutputStream& out)
{
    std::vector<const float*> channels;
    for (std::size_t c = 0; c < clip.getNumChannels(); ++c)
        channels.push_back(clip.getChannel(c).data());
    return writeWavBlocksToStream(clip.getSampleRate(), clip.getNumChannels(), bitsPerSample, out,
                                  [&clip, &channels](const WavBlockWriter& write)
                                  { return write(channels.data(), clip.getNumFrames()); });
}

} // namespace qv::orvela
