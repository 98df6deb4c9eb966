#include "editor/panels/inspector/SourceWaveformAdapter.h"

#include "editor/panels/inspector/WaveformSummaryDecoderAdapter.h"
#include "uicore/waveform/Waveform.h"

namespace qv::orvela
{
SourceWaveformAdapter::SourceWaveformAdapter(uicore::Waveform& view, WaveformSummaryDecoderAdapter* decodes)
    : waveform(&view),
      decoder(decodes)
{
}

void SourceWaveformAdapter::setChannels(const std::vector<std::vector<float>>& channels)
{
    // Asked every time: a call that does not follow a decode left under way (no room, no sound,
    // an unreadable file) gives the old decode up.
    if (decoder != nullptr)
        decoder->takeDecodeUnderWay();
    waveform->setChannels(channels);
}
} // namespace qv::orvela
