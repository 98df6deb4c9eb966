#include "editor/panels/inspector/SourceWaveformAdapter.h"

#include "uicore/Waveform.h"

namespace qv::orvela
{
SourceWaveformAdapter::SourceWaveformAdapter(uicore::Waveform& view) : waveform(&view)
{
}

void SourceWaveformAdapter::setChannels(const std::vector<std::vector<float>>& channels)
{
    waveform->setChannels(channels);
}
} // namespace qv::orvela
