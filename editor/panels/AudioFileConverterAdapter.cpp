#include "editor/panels/AudioFileConverterAdapter.h"

#include "audio/ClipResampling.h"
#include "core/model/InvalidSampleRateException.h"

#include <new>

namespace qv::orvela
{

namespace
{

constexpr double kEngineRateHz = 48000.0;

} // namespace

AudioFileConverterAdapter::AudioFileConverterAdapter(AtomicFileWriter::FaultHook faults) : encoder(std::move(faults))
{
}

bool AudioFileConverterAdapter::convert(const std::string& sourcePath, const std::string& targetPath)
{
    auto clip = decoder.decode(sourcePath);
    if (!clip)
        return false;
    try
    {
        const core::AudioClip converted = audio::resampleClip(*clip, kEngineRateHz);
        clip.reset();
        return encoder.encode(converted, targetPath);
    }
    catch (const core::InvalidSampleRateException&)
    {
        return false; // the decoder never hands over a rate of 0, but a file is outside input
    }
    catch (const std::bad_alloc&)
    {
        return false; // a sound too long to hold twice in memory is not one we can import
    }
}

} // namespace qv::orvela
