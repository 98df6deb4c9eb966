#pragma once

#include "core/ports/IAudioDecoder.h"

namespace qv::orvela
{
class WaveformSummaryCache;

/** The SOURCE panel's decoder: hands the waveform presenter the outline a WaveformSummaryCache
    keeps of a file instead of the file's samples, so that selecting a gesture again costs a
    look-up instead of a decode. The clip it returns is for drawing only: a long sound comes back
    reduced to the outline's frames at the outline's rate. Use AudioDecoderAdapter wherever the
    samples themselves are needed. Message thread only. */
class WaveformSummaryDecoderAdapter : public core::IAudioDecoder
{
public:
    /** Reads through that cache, which must outlive the adapter. */
    explicit WaveformSummaryDecoderAdapter(WaveformSummaryCache& cache);

    /** The file's outline (WaveformSummaryCache::getSummary); empty when it cannot be read. */
    std::optional<core::AudioClip> decode(const std::string& path) override;

private:
    WaveformSummaryCache* cache;
};
} // namespace qv::orvela
