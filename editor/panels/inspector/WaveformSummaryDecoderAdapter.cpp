#include "editor/panels/inspector/WaveformSummaryDecoderAdapter.h"

#include "editor/panels/inspector/WaveformSummaryCache.h"

namespace qv::orvela
{
WaveformSummaryDecoderAdapter::WaveformSummaryDecoderAdapter(WaveformSummaryCache& summaries) : cache(&summaries)
{
}

std::optional<core::AudioClip> WaveformSummaryDecoderAdapter::decode(const std::string& path)
{
    return cache->getSummary(path);
}
} // namespace qv::orvela
