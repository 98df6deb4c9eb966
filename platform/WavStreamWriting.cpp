#include "platform/WavStreamWriting.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace qv::orvela
{
namespace
{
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
} // namespace

bool writeWavToStream(const core::AudioClip& clip, unsigned int bitsPerSample, juce::OutputStream& out)
{
    const auto channels = static_cast<int>(clip.getNumChannels());
    const auto frames = static_cast<int>(clip.getNumFrames());
    juce::AudioBuffer<float> buffer(channels, frames);
    for (int c = 0; c < channels; ++c)
        buffer.copyFrom(c, 0, clip.getChannel(static_cast<std::size_t>(c)).data(), frames);

    auto stream = std::make_unique<BorrowedStream>(out);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
        stream.get(), clip.getSampleRate(), static_cast<unsigned int>(channels), static_cast<int>(bitsPerSample), {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // now owned by the writer
    const bool written = writer->writeFromAudioSampleBuffer(buffer, 0, frames);
    writer.reset(); // completes the header
    return written;
}

} // namespace qv::orvela
