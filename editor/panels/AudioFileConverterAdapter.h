#pragma once

#include "core/ports/IAudioFileConverter.h"
#include "platform/AtomicFileWriter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/AudioEncoderAdapter.h"

namespace qv::orvela
{

/** Converts an imported 44.1 or 96 kHz sound file into the engine's format: resampled to
    48 kHz with the import filter and written as a 32-bit float WAV that replaces the target in
    one step. It streams: a block is decoded, resampled and written before the next is read, so
    the sound is never whole in memory, and the file equals the whole clip decoded and resampled
    in one go. A 48 kHz file is the importer's to copy; given one, this writes the same samples
    as float. Holds no state between calls; any thread, one call at a time. */
class AudioFileConverterAdapter : public core::IAudioFileConverter
{
public:
    /** A converter on the real file system. */
    AudioFileConverterAdapter() = default;

    /** A converter whose writes fail where faults says so; for tests of failed writes. */
    explicit AudioFileConverterAdapter(AtomicFileWriter::FaultHook faults);

    bool convert(const std::string& sourcePath, const std::string& targetPath,
                 const core::ICancellation& cancelled) override;

private:
    AudioDecoderAdapter decoder;
    AudioEncoderAdapter encoder;
};

} // namespace qv::orvela
