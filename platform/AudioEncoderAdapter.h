#pragma once

#include "core/ports/IAudioEncoder.h"
#include "platform/AtomicFileWriter.h"
#include "platform/WavStreamWriting.h"

#include <cstddef>

namespace qv::orvela
{

/** Writes clips as RIFF WAV files of 32-bit float samples at the clip's rate, without metadata.
    The file is written beside its target and renamed over it only when complete, so a failed
    write keeps the previous file. Holds no state; create one wherever it is needed. */
class AudioEncoderAdapter : public core::IAudioEncoder
{
public:
    /** An encoder on the real file system. */
    AudioEncoderAdapter() = default;

    /** An encoder whose writes fail where faults says so; for tests of failed writes. */
    explicit AudioEncoderAdapter(AtomicFileWriter::FaultHook faults);

    bool encode(const core::AudioClip& clip, const std::string& path) override;

    /** Writes the same kind of file from frames that produce hands over block by block, for a
        sound that is never whole in memory: numChannels channels at sampleRate. Replaces path
        only when produce and every write succeeded; false otherwise, or for no channel or a rate
        not greater than 0. Once cancelled says stop, every further write fails, and so does the
        call. */
    bool encodeBlocks(const std::string& path, double sampleRate, std::size_t numChannels,
                      const WavBlockProducer& produce, const core::ICancellation& cancelled = core::neverCancelled());

private:
    AtomicFileWriter writer;
};

} // namespace qv::orvela
