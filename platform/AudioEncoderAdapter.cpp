#include "platform/AudioEncoderAdapter.h"

#include "platform/WavStreamWriting.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <limits>
#include <memory>

namespace qv::orvela
{

namespace
{

constexpr unsigned int kFloatBits = 32;

} // namespace

AudioEncoderAdapter::AudioEncoderAdapter(AtomicFileWriter::FaultHook faults) : writer(std::move(faults)) {}

bool AudioEncoderAdapter::encode(const core::AudioClip& clip, const std::string& path)
{
    if (clip.getNumChannels() < 1 || clip.getNumFrames() < 1 || !(clip.getSampleRate() > 0.0)
        || clip.getNumFrames() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    const juce::File target(juce::String::fromUTF8(path.c_str(), static_cast<int>(path.size())));
    return writer.write(target, [&clip](juce::OutputStream& out) { return writeWavToStream(clip, kFloatBits, out); });
}

} // namespace qv::orvela
