#pragma once

#include "core/editing/IClipTrimmer.h"
#include "core/factory/IFactory.h"
#include "core/ports/IAudioTrimmer.h"
#include "platform/AtomicFileWriter.h"
#include "platform/SoundFileReader.h"

#include <memory>

namespace qv::orvela
{

/** Writes dry files: reads a mono or stereo WAV or AIFF file, cuts and fades it with the core's
    clip trimmer and writes the part as WAV at the source's rate, channel count and bit depth
    (24 bits when the source reports none). The new file replaces the target in one step, so a
    failed write keeps the previous dry file and leaves no partial one. The whole sound without
    fades, which every import asks for, is copied block by block with the same result. A stop
    asked for is seen between blocks of the reads and writes. Any thread, one call at a time. */
class AudioTrimmerAdapter : public core::IAudioTrimmer
{
public:
    /** Makes its clip trimmer through factory; writes on the real file system. */
    explicit AudioTrimmerAdapter(core::IFactory& factory);

    /** As above, with writes that fail where faults says so; for tests of failed writes. */
    AudioTrimmerAdapter(core::IFactory& factory, AtomicFileWriter::FaultHook faults);

    bool trim(const std::string& sourcePath, const std::string& targetPath, float start, float end, float fadeIn,
              float fadeOut, const core::ICancellation& cancelled) override;

private:
    bool copyWhole(SoundFileReader& source, unsigned int bitsPerSample, const std::string& targetPath,
                   const core::ICancellation& cancelled);

    std::unique_ptr<core::IClipTrimmer> clipTrimmer;
    AtomicFileWriter writer;
};

/** A new trimmer for a sound-file importer, with its clip trimmer made by a temporary factory. */
std::unique_ptr<core::IAudioTrimmer> makeAudioTrimmerAdapter();

} // namespace qv::orvela
